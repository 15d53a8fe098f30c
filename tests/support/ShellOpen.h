#pragma once

#include <string>
#include <vector>

// What the Windows shell does to open a document: the open command of the document's file
// type from HKEY_CLASSES_ROOT (the extension's class, then the class's shell\open\command),
// with the document's path in place of %1, split into the program and its arguments. Throws
// std::runtime_error when the type has no open command.
std::vector<std::string> ShellOpenCommand(const std::string& document);

// A command line split as the started program splits it: at runs of blanks and control
// characters; a double-quoted stretch belongs to its word with all its blanks, the quotes
// dropped; a pair of double quotes where a word would begin is skipped.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

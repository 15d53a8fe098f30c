/*
 * Finds a document's open command by two registry lookups, from extension to class and from class
 * to command, and puts the document's path in for %1. The finished text then goes through
 * SplitCommandLine, which needs no registry and works on any command line.
 */
#include "ShellOpen.h"

#include "platform/Registry.h"

#include <stdexcept>

namespace {

std::string DefaultValue(TRegistry& registry, const std::string& key)
{
    if (!registry.OpenKey(key, false) || !registry.ValueExists(""))
        throw std::runtime_error("HKEY_CLASSES_ROOT" + key + " has no default value");
    return registry.ReadString("");
}

bool Separates(char c)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // separators.
    return static_cast<unsigned char>(c) <= ' ';
}

} // namespace

std::vector<std::string> ShellOpenCommand(const std::string& document)
{
    const std::size_t dot = document.find_last_of(".\\");
    // If the last hit is a backslash, any dot belongs to a folder: C:\a.b\c has no extension.
    if (dot == std::string::npos || document[dot] != '.')
        throw std::runtime_error(document + " has no extension");
    TRegistry registry;
    registry.SetRootKey(HKEY_CLASSES_ROOT);
    const std::string fileClass = DefaultValue(registry, "\\" + document.substr(dot));
    std::string command = DefaultValue(registry, "\\" + fileClass + "\\shell\\open\\command");
    // The search goes on behind the inserted path, so a %1 in the document's own name is not
    // replaced again and the loop ends.
    for (std::size_t at = command.find("%1"); at != std::string::npos; at = command.find("%1", at + document.size()))
        command.replace(at, 2, document);
    return SplitCommandLine(command);
}

std::vector<std::string> SplitCommandLine(const std::string& commandLine)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    for (;;) {
        for (;;) {
            while (at < commandLine.size() && Separates(commandLine[at]))
                ++at;
            if (commandLine.compare(at, 2, "\"\"") != 0)
                break;
            at += 2;
        }
        if (at == commandLine.size())
            return words;
        std::string word;
        bool quoted = false;
        for (; at < commandLine.size() && (quoted || !Separates(commandLine[at])); ++at) {
            // A quote only switches the state, so a"b c"d gives the single word ab cd.
            if (commandLine[at] == '"')
                quoted = !quoted;
            else
                word += commandLine[at];
        }
        words.push_back(word);
    }
}

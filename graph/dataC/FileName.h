#pragma once

#include <string>

// The file-name part of a path: the text after its last "\" or ":", and after the last "/"
// as well, since paths on this system use it.
std::string ExtractFileName(const std::string& path);

/*
 * Cuts a path after its last backslash, colon or slash; a path without one comes back whole.
 */
#include "FileName.h"

std::string ExtractFileName(const std::string& path)
{
    const std::size_t separator = path.find_last_of("\\:/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

#pragma once

#include <string>

// The base folder of one kind of the user's files: $XdgVariable when it is set and not empty,
// else the home folder ($HOME, or the user's entry in the password database) + "/" + BelowHome.
std::string UserBaseFolder(const char* xdgVariable, const char* belowHome);

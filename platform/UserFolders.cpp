/*
 * An empty environment variable counts as unset, and when no home folder is found the result hangs
 * off the root, as in "/.local/share".
 */
#include "UserFolders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

std::string UserBaseFolder(const char* xdgVariable, const char* belowHome)
{
    if (const char* base = std::getenv(xdgVariable); base && *base)
        return base;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = ::getpwuid(::getuid());
        home = user && user->pw_dir ? user->pw_dir : "";
    }
    return std::string(home) + "/" + belowHome;
}

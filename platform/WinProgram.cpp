/*
 * Joins the arguments into one command line and passes it to the program's entry with the address
 * of a static object as the instance.
 */
#include "WinProgram.h"

#include "WinUser.h"

#include <string>
#include <string_view>

struct HINSTANCE__ {};

namespace {

HINSTANCE__ ProgramModule;

std::string CommandLineAfterName(int argc, char** argv)
{
    std::string line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (i > 1)
            line += ' ';
        if (argument.empty() || argument.find_first_of(" \t") != std::string_view::npos)
            line.append("\"").append(argument).append("\"");
        else
            line += argument;
    }
    return line;
}

} // namespace

int RunWinMain(WinMainEntry entry, int argc, char** argv)
{
    // The entry gets a pointer into this local string, so the text lasts only until the entry
    // returns.
    std::string commandLine = CommandLineAfterName(argc, argv);
    return entry(&ProgramModule, nullptr, commandLine.data(), SW_SHOWDEFAULT);
}

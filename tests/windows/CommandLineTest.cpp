// The stand-in's splitting of a started program's parameters against the system's own.
#include "platform/WinApi.h"
#include "tests/platform/CommandLineCases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::wstring Widened(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

std::string Narrowed(const wchar_t* text)
{
    std::string narrow;
    for (; *text; ++text)
        narrow += static_cast<char>(*text);
    return narrow;
}

// The arguments after the program's name of a command line that starts with a plain name.
std::vector<std::string> SystemArguments(const char* parameters)
{
    const std::wstring line = L"CEAppMgr.exe " + Widened(parameters ? parameters : "");
    int count = 0;
    LPWSTR* split = CommandLineToArgvW(line.c_str(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; split && i < count; ++i)
        arguments.push_back(Narrowed(split[i]));
    LocalFree(split);
    return arguments;
}

class SystemCommandLineSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(SystemCommandLineSplit, SplitsAsTheStandIn)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(SystemArguments(c.parameters), c.arguments);
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemCommandLineSplit, testing::ValuesIn(CommandLineCases),
                         [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

} // namespace

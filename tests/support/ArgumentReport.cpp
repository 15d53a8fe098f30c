/*
 * Puts a copy of the reporter program where a test expects some program to be started, then waits
 * for the report file beside it and splits that into the folder and the arguments.
 */
#include "ArgumentReport.h"

#include "TempDir.h"

#include <chrono>
#include <filesystem>
#include <thread>

void PlaceReporter(const std::string& program, bool runnable)
{
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(program).parent_path());
    fs::copy_file(LUMI_ARGUMENT_REPORTER, program, fs::copy_options::overwrite_existing);
    // Set after the copy, so the mode does not depend on the source file; with 0644 the program
    // exists but cannot be started.
    fs::permissions(program, runnable ? fs::perms(0755) : fs::perms(0644));
}

bool AwaitFile(const std::string& path)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::optional<ArgumentReport> AwaitReport(const std::string& program)
{
    const std::string path = program + ".report";
    if (!AwaitFile(path))
        return std::nullopt;
    const std::string text = ReadWholeFile(path);
    ArgumentReport report;
    bool first = true;
    for (std::size_t start = 0; start < text.size();) {
        // Each field ends at a NUL, and a last one without it runs to the end of the text. A
        // closing NUL adds no empty field, but two in a row yield an empty argument.
        const std::size_t end = text.find('\0', start);
        std::string field = text.substr(start, end - start);
        if (first)
            report.Folder = std::move(field);
        else
            report.Arguments.push_back(std::move(field));
        first = false;
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return report;
}

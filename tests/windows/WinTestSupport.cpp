/*
 * Gives the Windows tests a scratch folder tied to an object's lifetime, a polling wait for a
 * file, and a way to run a program and get its exit code. Failure to make the folder throws, while
 * the wait and the run report failure as an empty optional.
 */
#include "WinTestSupport.h"

#include "platform/WinApi.h"

#include <chrono>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <system_error>
#include <thread>

TempFolder::TempFolder()
{
    char base[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(sizeof base, base);
    // A result above MAX_PATH is the size needed, with no path stored.
    if (length == 0 || length > MAX_PATH)
        throw std::runtime_error("no temporary folder");
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = std::string(base) + "lumistrel-test-" + std::to_string(random());
        // Fails on an existing name, so the folder removed later is one made here.
        if (CreateDirectoryA(candidate.c_str(), nullptr)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder()
{
    // With an error code, remove_all reports failures without throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::optional<std::string> AwaitWholeFile(const std::string& path)
{
    // 200 waits of 50 ms, about ten seconds.
    for (int i = 0; i < 200; ++i) {
        if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
            return ReadWholeFile(path);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

std::optional<unsigned long> RunProgram(const std::string& commandLine, const std::string& folder)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessA takes a writable command line, so it gets a copy.
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup, &process))
        return std::nullopt;
    std::optional<unsigned long> code;
    DWORD exitCode = 0;
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0 && GetExitCodeProcess(process.hProcess, &exitCode))
        code = exitCode;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

std::string BuiltProgram(const std::string& name)
{
    std::string path = "Z:" LUMI_WINDOWS_BIN_DIR "/" + name;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

// PocketSetup: hands the handheld program's "Setup.ini" in the current folder to the handheld's
// application manager.
#include "platform/WinApi.h"

#include <string>

namespace {

const char* const AppManagerKey = "software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAppMgr.exe";
const char* const NotFoundText = "Unable to find Application Manager for PocketPC Applications";
const char* const NotLaunchedText = "Unable to Launch Application Manager for PocketPC Applications";

constexpr DWORD ManagerPathSize = 261;
constexpr DWORD CurrentDirectorySize = 258;

enum ExitCode { Launched = 0, NotRegistered = 1, PathUnreadable = 2, LaunchFailed = 3 };

int Failure(const char* text, ExitCode code)
{
    MessageBoxA(nullptr, text, "Error", MB_OK);
    return code;
}

// Reads the manager's path into ManagerPath, which has room for ManagerPathSize bytes.
int FindAppManager(char* managerPath)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, AppManagerKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return Failure(NotFoundText, NotRegistered);
    DWORD size = ManagerPathSize;
    if (RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<LPBYTE>(managerPath), &size) != ERROR_SUCCESS)
        return Failure(NotFoundText, PathUnreadable);
    return Launched;
}

// The whole current folder: one that does not fit the first request is asked for again with
// the size reported.
std::string CurrentDirectory()
{
    std::string folder(CurrentDirectorySize, '\0');
    DWORD reported = GetCurrentDirectoryA(CurrentDirectorySize, folder.data());
    while (reported >= folder.size()) {
        folder.assign(reported, '\0');
        reported = GetCurrentDirectoryA(reported, folder.data());
    }
    folder.resize(reported);
    return folder;
}

int LaunchAppManager(HINSTANCE instance, const char* managerPath, const std::string& parameters)
{
    SHELLEXECUTEINFOA request{};
    request.cbSize = sizeof request;
    request.fMask = 0;
    request.hwnd = nullptr;
    request.lpVerb = nullptr;
    request.lpFile = managerPath;
    request.lpParameters = parameters.c_str();
    request.lpDirectory = nullptr;
    request.nShow = SW_SHOWDEFAULT;
    request.hInstApp = instance;
    OutputDebugStringA("Launching ");
    OutputDebugStringA(managerPath);
    OutputDebugStringA(" ");
    OutputDebugStringA(parameters.c_str());
    OutputDebugStringA("\n");
    if (!ShellExecuteExA(&request))
        return Failure(NotLaunchedText, LaunchFailed);
    return Launched;
}

} // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    // One NUL beyond the value's room, so that a path stored without its NUL still ends.
    char managerPath[ManagerPathSize + 1] = {};
    if (const int code = FindAppManager(managerPath))
        return code;
    const std::string parameters = "\"" + CurrentDirectory() + "\\Setup.ini\"";
    return LaunchAppManager(instance, managerPath, parameters);
}

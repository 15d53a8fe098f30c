#include "WindowsPaths.h"

#include "UserFolders.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace {

bool IsDriveLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char LowerLetter(char letter)
{
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

char UpperLetter(char letter)
{
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

bool IsDrivePath(const std::string& path)
{
    return path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

std::string DriveRoot(char letter)
{
    return DrivesFolder() + "/" + LowerLetter(letter) + ":";
}

// The names of a path below its root, with "." and ".." taken as Windows takes them: a ".."
// at the root stays there.
std::vector<std::string_view> NamesBelowRoot(std::string_view rest)
{
    std::vector<std::string_view> names;
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = rest.find_first_of("\\/", start);
        if (end == std::string_view::npos)
            end = rest.size();
        const std::string_view name = rest.substr(start, end - start);
        if (name == "..") {
            if (!names.empty())
                names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        start = end + 1;
    }
    return names;
}

std::string Joined(std::string root, const std::vector<std::string_view>& names, char separator)
{
    for (const std::string_view name : names) {
        root += separator;
        root += name;
    }
    return root;
}

// Path, a drive path, below the root of its drive.
std::string OnDrive(const std::string& root, const std::string& path)
{
    return Joined(root, NamesBelowRoot(std::string_view(path).substr(3)), '/');
}

const char* const DriveCFolders[] = {
    WindowsFolder,
    "C:\\Documents and Settings\\All Users\\Start Menu\\Programs",
    "C:\\Documents and Settings\\All Users\\Desktop",
};

void LayOutDriveC(const std::string& root)
{
    struct stat info {};
    if (::lstat(root.c_str(), &info) == 0 || errno != ENOENT)
        return;
    // A drive that cannot be laid out fails at the call that uses it, with that call's error.
    for (const char* folder : DriveCFolders) {
        std::error_code ignored;
        std::filesystem::create_directories(OnDrive(root, folder), ignored);
    }
}

// Full, without "." and "..", and through the links of the part that exists.
std::string ResolvedPath(const std::string& hostPath)
{
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(hostPath.empty() ? "." : hostPath, error);
    if (error)
        return std::filesystem::path(hostPath).lexically_normal().string();
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(full, error);
    return (error ? full.lexically_normal() : resolved).string();
}

// The part of Path below Folder, when Path is Folder or lies inside it.
bool BelowFolder(const std::string& path, const std::string& folder, std::string& rest)
{
    if (folder == "/") {
        rest = path.substr(path.starts_with('/') ? 1 : 0);
        return true;
    }
    if (path.compare(0, folder.size(), folder) != 0 || (path.size() > folder.size() && path[folder.size()] != '/'))
        return false;
    rest = path.substr(std::min(path.size(), folder.size() + 1));
    return true;
}

} // namespace

std::string DrivesFolder()
{
    if (const char* folder = std::getenv("LUMISTREL_DRIVES"); folder && *folder)
        return folder;
    return UserBaseFolder("XDG_DATA_HOME", ".local/share") + "/Orvik/drives";
}

std::string HostPath(const std::string& path)
{
    if (!IsDrivePath(path))
        return path;
    std::string root = DriveRoot(path[0]);
    if (LowerLetter(path[0]) == 'c') {
        LayOutDriveC(root);
    } else if (LowerLetter(path[0]) == 'z') {
        // Without a folder of its own Z: is the machine's root, where WindowsPath puts the rest.
        struct stat info {};
        if (::lstat(root.c_str(), &info) != 0 && errno == ENOENT)
            root.clear();
    }
    const std::string host = OnDrive(root, path);
    return host.empty() ? "/" : host;
}

std::string WindowsPath(const std::string& hostPath)
{
    const std::string path = ResolvedPath(hostPath);
    char drive = 'Z';
    std::string rest;
    BelowFolder(path, "/", rest);
    // The deepest drive folder that holds the path: in a Wine prefix C: holds what Z: does too.
    std::size_t deepest = 0;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        std::error_code error;
        const std::string root = std::filesystem::canonical(DriveRoot(letter), error).string();
        std::string below;
        if (!error && root.size() > deepest && BelowFolder(path, root, below)) {
            deepest = root.size();
            drive = UpperLetter(letter);
            rest = below;
        }
    }
    const std::vector<std::string_view> names = NamesBelowRoot(rest);
    const std::string root = std::string(1, drive) + ":";
    return names.empty() ? root + "\\" : Joined(root, names, '\\');
}

// One REGEDIT4 file per root, which the system's registry editor can import. A file is read
// once and kept in memory for as long as its identity, size and time stamp say it has not
// changed; every change takes the root's lock, starts from the file as it is then, and
// replaces the file atomically.

#include "RegistryFile.h"

#include "Dialogs.h"
#include "PosixFile.h"
#include "RegistryText.h"
#include "UserFolders.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <type_traits>
#include <unistd.h>
#include <utility>

namespace {

// As the system's registry stores a value: a text whose bytes do not end in a NUL gets one.
RegistryValue AsStored(const RegistryValue& value)
{
    const bool text = value.Type == REG_SZ || value.Type == REG_EXPAND_SZ || value.Type == REG_MULTI_SZ;
    if (!text || value.Data.empty() || value.Data.back() == '\0')
        return value;
    return {value.Type, value.Data + '\0'};
}

std::string SystemError()
{
    return std::strerror(errno);
}

// What tells one state of a file from another without reading it.
struct FileStamp {
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    timespec Modified{};

    bool operator==(const FileStamp& other) const
    {
        return Device == other.Device && Inode == other.Inode && Size == other.Size &&
               Modified.tv_sec == other.Modified.tv_sec && Modified.tv_nsec == other.Modified.tv_nsec;
    }
};

FileStamp StampOf(const struct stat& info)
{
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

// A file's time stamp is only as fine as the file system's clock, so a file changed in place
// soon after it was read may keep its stamp and its size. Until its stamp is this old, a
// file is compared byte for byte.
constexpr std::time_t StampSeconds = 2;

bool Settled(const FileStamp& stamp)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - stamp.Modified.tv_sec > StampSeconds;
}

[[noreturn]] void ReadFailed(const std::string& path)
{
    throw ERegistryException("Cannot read the registry file " + path + ": " + SystemError());
}

[[noreturn]] void WriteFailed(const std::string& path)
{
    throw ERegistryException("Cannot write the registry file " + path + ": " + SystemError());
}

bool IsMissing(int error)
{
    return error == ENOENT || error == ENOTDIR;
}

// Nothing when there is no file.
std::optional<FileStamp> StampOfFile(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (IsMissing(errno))
            return std::nullopt;
        ReadFailed(path);
    }
    return StampOf(info);
}

struct FileText {
    FileStamp Stamp;
    std::string Bytes;
};

std::optional<FileText> ReadFile(const std::string& path)
{
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        if (IsMissing(errno))
            return std::nullopt;
        ReadFailed(path);
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        ReadFailed(path);
    FileText text{StampOf(info), {}};
    text.Bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ReadFailed(path);
        if (got == 0)
            return text;
        text.Bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

// Puts the text in place of the file in one step: readers find the old file or the new one.
// Only the holder of the file's lock calls this.
FileStamp ReplaceFile(const std::string& path, const std::string& text)
{
    TemporaryFile temporary(path + ".new");
    FileDescriptor file(::open(temporary.Path().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (file.Get() < 0)
        WriteFailed(path);
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        ::fchmod(file.Get(), info.st_mode & 07777);
    if (!WriteAll(file.Get(), text) || ::fdatasync(file.Get()) != 0 || ::fstat(file.Get(), &info) != 0 ||
        !file.Close() || ::rename(temporary.Path().c_str(), path.c_str()) != 0)
        WriteFailed(path);
    temporary.Keep();
    return StampOf(info);
}

constexpr auto LockTimeout = std::chrono::seconds(10);

// The lock of one hive among programs: a lock file held with flock and removed on release.
class HiveLock {
public:
    explicit HiveLock(const std::string& hive) : path_(hive + ".lock")
    {
        const auto deadline = std::chrono::steady_clock::now() + LockTimeout;
        for (;;) {
            FileDescriptor file(::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666));
            if (file.Get() < 0)
                throw ERegistryException("Cannot lock the registry file " + hive + ": " + SystemError());
            while (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
                if (errno == EINTR)
                    continue;
                if (errno != EWOULDBLOCK)
                    throw ERegistryException("Cannot lock the registry file " + hive + ": " + SystemError());
                if (std::chrono::steady_clock::now() > deadline)
                    throw ERegistryException("The registry file " + hive + " is locked by another program");
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // The holder before removed the lock file as it let go: a lock on a removed file
            // holds nothing.
            struct stat held {}, named {};
            if (::fstat(file.Get(), &held) == 0 && ::stat(path_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
                held.st_ino == named.st_ino) {
                file_ = std::move(file);
                return;
            }
        }
    }
    // Removed while still held, so that nobody takes a lock on it after this.
    ~HiveLock() { ::unlink(path_.c_str()); }
    HiveLock(const HiveLock&) = delete;
    HiveLock& operator=(const HiveLock&) = delete;

private:
    std::string path_;
    FileDescriptor file_;
};

std::string LocalTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::string DamagedText(const std::string& path, std::size_t line)
{
    return "The registry file " + path + " is damaged at line " + std::to_string(line);
}

// A hive as last read or written.
struct LoadedHive {
    // Nothing until read.
    std::unique_ptr<HiveKey> Hive;
    // Nothing when there was no file.
    std::optional<FileStamp> Stamp;
    // The bytes the hive stands for.
    std::string Text;
    bool Settled = false;
};

class FileRegistryBackend final : public RegistryBackend {
public:
    FileRegistryBackend(std::string folder, RegistryNotice notice)
        : folder_(std::move(folder)), notice_(std::move(notice))
    {
    }

    bool KeyExists(RegistryRoot root, const RegistryKeyPath& key) override
    {
        return Told([&] { return FindKey(*Current(root, false).Hive, key) != nullptr; });
    }

    void CreateKey(RegistryRoot root, const RegistryKeyPath& key) override
    {
        if (!KeyExists(root, key))
            Change(root, [&](HiveKey& hive) {
                MakeKey(hive, key);
                return true;
            });
    }

    std::optional<RegistryValue> ReadValue(RegistryRoot root, const RegistryKeyPath& key,
                                           const std::string& name) override
    {
        return Told([&]() -> std::optional<RegistryValue> {
            const HiveKey* found = FindKey(*Current(root, false).Hive, key);
            const RegistryValue* value = found ? found->Value(name) : nullptr;
            if (!value)
                return std::nullopt;
            return *value;
        });
    }

    bool WriteValues(RegistryRoot root, const RegistryKeyPath& key, const std::vector<NamedRegistryValue>& values) override
    {
        return Change(root, [&](HiveKey& hive) {
            HiveKey* found = FindKey(hive, key);
            if (!found)
                return false;
            for (const NamedRegistryValue& value : values)
                found->SetValue(value.Name, AsStored(value.Value));
            return true;
        });
    }

private:
    std::string HivePath(RegistryRoot root) const { return folder_ + "/" + RegistryRootName(root) + ".reg"; }

    LoadedHive& Loaded(RegistryRoot root) { return hives_[static_cast<std::size_t>(root)]; }

    // The hive as the file holds it now, read again only when the file may have changed.
    LoadedHive& Current(RegistryRoot root, bool locked)
    {
        LoadedHive& hive = Loaded(root);
        const std::string path = HivePath(root);
        if (hive.Hive) {
            const std::optional<FileStamp> stamp = StampOfFile(path);
            if (stamp == hive.Stamp && (!stamp || hive.Settled))
                return hive;
        }
        std::optional<FileText> file = ReadFile(path);
        if (!file) {
            hive = {std::make_unique<HiveKey>(), std::nullopt, {}, true};
            return hive;
        }
        if (hive.Hive && hive.Stamp && file->Bytes == hive.Text) {
            hive.Stamp = file->Stamp;
            hive.Settled = Settled(file->Stamp);
            return hive;
        }
        ParsedHive parsed = ParseHive(file->Bytes, root);
        if (!parsed.Hive)
            return Recover(root, parsed.DamagedLine, locked);
        const bool settled = Settled(file->Stamp);
        hive = {std::move(parsed.Hive), file->Stamp, std::move(file->Bytes), settled};
        return hive;
    }

    // Moves the damaged file aside whole, once among programs, and starts the root afresh.
    LoadedHive& Recover(RegistryRoot root, std::size_t damagedLine, bool locked)
    {
        const std::string path = HivePath(root);
        if (!locked) {
            std::optional<HiveLock> lock;
            try {
                lock.emplace(path);
            } catch (const ERegistryException& error) {
                throw ERegistryException(DamagedText(path, damagedLine) + " and cannot be moved aside. " + error.Message());
            }
            return Current(root, true);
        }
        const std::string stem = path + ".damaged-" + LocalTimeText();
        std::string aside = stem;
        struct stat info {};
        for (int n = 2; ::lstat(aside.c_str(), &info) == 0; ++n)
            aside = stem + "-" + std::to_string(n);
        if (::rename(path.c_str(), aside.c_str()) != 0)
            throw ERegistryException(DamagedText(path, damagedLine) + " and cannot be moved to " + aside + ": " +
                                     SystemError());
        notices_.push_back("The registry file " + path + " was damaged at line " + std::to_string(damagedLine) +
                           ". It has been moved to " + aside + " and the settings start afresh.");
        LoadedHive& hive = Loaded(root);
        hive = {std::make_unique<HiveKey>(), std::nullopt, {}, true};
        std::string fresh = FormatHive(*hive.Hive, root);
        hive.Stamp = ReplaceFile(path, fresh);
        hive.Text = std::move(fresh);
        hive.Settled = false;
        return hive;
    }

    // Applies the change to the file as it is under the lock; a change that reports false
    // writes nothing.
    bool Change(RegistryRoot root, const std::function<bool(HiveKey&)>& change)
    {
        return Told([&] {
            MakeFolder();
            const std::string path = HivePath(root);
            HiveLock lock(path);
            LoadedHive& hive = Current(root, true);
            if (!change(*hive.Hive))
                return false;
            std::string text = FormatHive(*hive.Hive, root);
            if (hive.Stamp && text == hive.Text)
                return true;
            try {
                hive.Stamp = ReplaceFile(path, text);
            } catch (...) {
                // The keys in memory no longer stand for the file.
                hive = {};
                throw;
            }
            hive.Text = std::move(text);
            hive.Settled = false;
            return true;
        });
    }

    // Runs the action and then gives the notices it left, also when it fails.
    template <typename Action>
    std::invoke_result_t<const Action&> Told(const Action& action)
    {
        try {
            auto result = action();
            Deliver();
            return result;
        } catch (...) {
            Deliver();
            throw;
        }
    }

    void Deliver()
    {
        const std::vector<std::string> notices = std::exchange(notices_, {});
        if (notice_)
            for (const std::string& text : notices)
                notice_(text);
    }

    void MakeFolder() const
    {
        for (std::size_t slash = folder_.find('/', 1); slash != std::string::npos; slash = folder_.find('/', slash + 1))
            ::mkdir(folder_.substr(0, slash).c_str(), 0777);
        ::mkdir(folder_.c_str(), 0777);
        struct stat info {};
        if (::stat(folder_.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            throw ERegistryException("Cannot create the registry folder " + folder_);
    }

    std::string folder_;
    RegistryNotice notice_;
    LoadedHive hives_[3];
    std::vector<std::string> notices_;
};

} // namespace

std::unique_ptr<RegistryBackend> MakeFileRegistryBackend(std::string folder, RegistryNotice notice)
{
    return std::make_unique<FileRegistryBackend>(std::move(folder), std::move(notice));
}

std::string SystemRegistryFolder()
{
    if (const char* folder = std::getenv("LUMISTREL_REGISTRY"); folder && *folder)
        return folder;
    return UserBaseFolder("XDG_CONFIG_HOME", ".config") + "/Orvik/registry";
}

std::unique_ptr<RegistryBackend> MakeSystemRegistryBackend()
{
    return MakeFileRegistryBackend(SystemRegistryFolder(), [](const std::string& text) {
        Dialogs().MessageDlg(text, mtWarning, mbOK);
    });
}

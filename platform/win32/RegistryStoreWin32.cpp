// The registry object's store on the system's registry.
#include "platform/Registry.h"

#include "platform/WinApi.h"

#include <string>
#include <vector>

namespace {

// LocalMachine leaves the switch by its break and takes the return below, so there is a handle on
// every path.
HKEY RootHandle(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::ClassesRoot: return HKEY_CLASSES_ROOT;
    case RegistryRoot::CurrentUser: return HKEY_CURRENT_USER;
    case RegistryRoot::LocalMachine: break;
    }
    return HKEY_LOCAL_MACHINE;
}

// Joins the names as the system's calls take them, with no leading "\": {"Software", "Orvik"}
// gives "Software\Orvik".
std::string SubkeyText(const RegistryKeyPath& key)
{
    std::string text;
    for (const std::string& name : key) {
        if (!text.empty())
            text += '\\';
        text += name;
    }
    return text;
}

// Serves the messages of Fail. Here each name has a "\" before it, because the root's name comes
// first.
std::string KeyText(RegistryRoot root, const RegistryKeyPath& key)
{
    std::string text = RegistryRootName(root);
    for (const std::string& name : key)
        text += '\\' + name;
    return text;
}

std::string SystemMessage(LONG code)
{
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address
    // here, hence the cast below. The text must be copied before LocalFree gives it back.
    char* text = nullptr;
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
    // A code the system has no text for gives length 0, and the number stands in, as in "error
    // 9999".
    std::string message = length ? std::string(text, length) : "error " + std::to_string(code);
    LocalFree(text);
    // "Access is denied." with its line break becomes "Access is denied", so that it can end the
    // sentence Fail builds.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message;
}

[[noreturn]] void Fail(const char* action, RegistryRoot root, const RegistryKeyPath& key, LONG code)
{
    throw ERegistryException(std::string("Cannot ") + action + " the registry key " + KeyText(root, key) + ": " +
                             SystemMessage(code));
}

// An opened key, closed when it goes.
class OpenedKey {
public:
    OpenedKey() = default;
    ~OpenedKey()
    {
        if (key_)
            RegCloseKey(key_);
    }
    OpenedKey(const OpenedKey&) = delete;
    OpenedKey& operator=(const OpenedKey&) = delete;

    HKEY Get() const { return key_; }
    // Meant for an object that is still empty: the call overwrites the handle, and one held before
    // would never be closed.
    PHKEY Out() { return &key_; }

private:
    HKEY key_ = nullptr;
};

class Win32RegistryBackend : public RegistryBackend {
public:
    bool KeyExists(RegistryRoot root, const RegistryKeyPath& key) override
    {
        OpenedKey opened;
        const LONG code = Open(root, key, KEY_QUERY_VALUE, opened);
        // A missing key is the one error that means "no". Denied access, for example, raises
        // instead of passing for an absent key.
        if (code == ERROR_FILE_NOT_FOUND)
            return false;
        if (code != ERROR_SUCCESS)
            Fail("open", root, key, code);
        return true;
    }

    void CreateKey(RegistryRoot root, const RegistryKeyPath& key) override
    {
        OpenedKey created;
        // An existing key is opened with its values kept, and missing parent keys are made on the
        // way.
        const LONG code = RegCreateKeyExA(RootHandle(root), SubkeyText(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                          KEY_WRITE, nullptr, created.Out(), nullptr);
        if (code != ERROR_SUCCESS)
            Fail("create", root, key, code);
    }

    std::optional<RegistryValue> ReadValue(RegistryRoot root, const RegistryKeyPath& key,
                                           const std::string& name) override
    {
        OpenedKey opened;
        LONG code = Open(root, key, KEY_QUERY_VALUE, opened);
        if (code == ERROR_FILE_NOT_FOUND)
            return std::nullopt;
        if (code != ERROR_SUCCESS)
            Fail("open", root, key, code);
        RegistryValue value;
        // Short values fit at the first call. For one of 200 bytes the call answers
        // ERROR_MORE_DATA with 200 in size, and the next round has the room. It is a loop because
        // the value can grow between two calls.
        std::vector<BYTE> data(64);
        for (;;) {
            DWORD type = REG_NONE;
            DWORD size = static_cast<DWORD>(data.size());
            code = RegQueryValueExA(opened.Get(), name.c_str(), nullptr, &type, data.data(), &size);
            if (code == ERROR_MORE_DATA) {
                data.resize(size);
                continue;
            }
            if (code == ERROR_FILE_NOT_FOUND)
                return std::nullopt;
            if (code != ERROR_SUCCESS)
                Fail("read a value of", root, key, code);
            value.Type = type;
            // Takes the reported bytes, not the whole buffer: "abc" stored with its NUL gives 4
            // bytes, the NUL included.
            value.Data.assign(reinterpret_cast<const char*>(data.data()), size);
            return value;
        }
    }

    // The system has no change of several values at once: they are set one after another.
    bool WriteValues(RegistryRoot root, const RegistryKeyPath& key,
                     const std::vector<NamedRegistryValue>& values) override
    {
        OpenedKey opened;
        LONG code = Open(root, key, KEY_SET_VALUE, opened);
        if (code == ERROR_FILE_NOT_FOUND)
            return false;
        if (code != ERROR_SUCCESS)
            Fail("open", root, key, code);
        // A failure raises at once, and the values set before it stay written.
        for (const NamedRegistryValue& value : values) {
            code = RegSetValueExA(opened.Get(), value.Name.c_str(), 0, value.Value.Type,
                                  reinterpret_cast<const BYTE*>(value.Value.Data.data()),
                                  static_cast<DWORD>(value.Value.Data.size()));
            if (code != ERROR_SUCCESS)
                Fail("write a value of", root, key, code);
        }
        return true;
    }

private:
    // Hands the code back instead of raising, since a missing key is an ordinary answer for the
    // callers: false or no value.
    static LONG Open(RegistryRoot root, const RegistryKeyPath& key, REGSAM access, OpenedKey& opened)
    {
        return RegOpenKeyExA(RootHandle(root), SubkeyText(key).c_str(), 0, access, opened.Out());
    }
};

} // namespace

std::unique_ptr<RegistryBackend> MakeSystemRegistryBackend()
{
    return std::make_unique<Win32RegistryBackend>();
}

PredefinedKey::operator HKEY() const
{
    return RootHandle(*this);
}

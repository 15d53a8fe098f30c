#pragma once

#include "Exceptions.h"
#include "Extended.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The registry object's error: a key that cannot be created, a value that cannot be read,
// has the wrong type or cannot be written, a registry store that cannot be read or written.
class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

// The predefined keys that paths start from.
enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine };

// What a key's handle (HKEY) points to: the system's registry calls and their stand-ins
// (WinRegistry.h) name it so.
struct HKEY__;

// A predefined key by its system name: the registry object takes it as its root, the Win32
// registry calls (WinRegistry.h) as the handle of that root.
class PredefinedKey {
public:
    constexpr explicit PredefinedKey(RegistryRoot root) : root_(root) {}
    constexpr operator RegistryRoot() const { return root_; }
    operator HKEY__*() const;

private:
    RegistryRoot root_;
};

inline constexpr PredefinedKey HKEY_CLASSES_ROOT{RegistryRoot::ClassesRoot};
inline constexpr PredefinedKey HKEY_CURRENT_USER{RegistryRoot::CurrentUser};
inline constexpr PredefinedKey HKEY_LOCAL_MACHINE{RegistryRoot::LocalMachine};

// "HKEY_CURRENT_USER" and so on.
const char* RegistryRootName(RegistryRoot root);

// A value's type is any 32-bit code; these are the system's codes for the common ones.
using RegistryDataType = std::uint32_t;
inline constexpr RegistryDataType REG_NONE = 0;
inline constexpr RegistryDataType REG_SZ = 1;
inline constexpr RegistryDataType REG_EXPAND_SZ = 2;
inline constexpr RegistryDataType REG_BINARY = 3;
inline constexpr RegistryDataType REG_DWORD = 4;
inline constexpr RegistryDataType REG_DWORD_BIG_ENDIAN = 5;
inline constexpr RegistryDataType REG_MULTI_SZ = 7;

// A value as stored: its type and its bytes, exactly.
struct RegistryValue {
    RegistryDataType Type = REG_NONE;
    std::string Data;
    bool operator==(const RegistryValue&) const = default;
};

struct RegistryDataInfo {
    RegistryDataType Type = REG_NONE;
    std::size_t Size = 0;
};

struct NamedRegistryValue {
    std::string Name;
    RegistryValue Value;
};

// A key below its root as a list of names, outermost first; empty for the root itself.
using RegistryKeyPath = std::vector<std::string>;

// The system's own limits, in characters and in levels of keys below the root.
inline constexpr std::size_t MaxKeyNameLength = 255;
inline constexpr std::size_t MaxKeyDepth = 512;
inline constexpr std::size_t MaxValueNameLength = 16383;

// Names match as the system compares them: ASCII and the Latin-1 letters in upper case.
std::string FoldedRegistryName(const std::string& name);

// The store behind the registry object: low-level operations on a key given by its root and
// path. Names are matched without regard to case; a name that is new keeps the case given.
// Paths and names are within the system's limits. A store that cannot be read or written
// raises ERegistryException.
class RegistryBackend {
public:
    virtual ~RegistryBackend() = default;
    virtual bool KeyExists(RegistryRoot root, const RegistryKeyPath& key) = 0;
    // Creates the key together with every missing key above it.
    virtual void CreateKey(RegistryRoot root, const RegistryKeyPath& key) = 0;
    // Nothing when the key or the value does not exist. An empty name is the default value.
    virtual std::optional<RegistryValue> ReadValue(RegistryRoot root, const RegistryKeyPath& key,
                                                   const std::string& name) = 0;
    // All the values in one change of the store, in their order. False, and nothing written,
    // when the key does not exist.
    virtual bool WriteValues(RegistryRoot root, const RegistryKeyPath& key,
                             const std::vector<NamedRegistryValue>& values) = 0;
};

// The store of this machine. Without a system registry it is a folder of REGEDIT4 files,
// one per root: $LUMISTREL_REGISTRY, or ${XDG_CONFIG_HOME:-$HOME/.config}/Orvik/registry.
// Where it moved a damaged file is told as a warning through the dialog service.
std::unique_ptr<RegistryBackend> MakeSystemRegistryBackend();

// The registry object: a root, at most one open key, and typed reads and writes of the open
// key's values. A key path that begins with "\" starts at the root; any other path starts at
// the open key (at the root when none is open). Every failure raises ERegistryException.
// The values written to the open key are stored together when it closes: by CloseKey, by
// opening a key, by choosing a root, or when the object is freed; until then the object's
// own reads see them. Closing raises the error of that store; freeing does not.
class TRegistry {
public:
    // Root HKEY_CURRENT_USER, no key open, the store of this machine.
    TRegistry();
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    RegistryRoot RootKey() const { return root_; }
    // Closes the open key.
    void SetRootKey(RegistryRoot root);
    // The open key's path below the root, without a leading backslash; empty when none is open.
    std::string CurrentPath() const;
    bool HasCurrentKey() const { return current_.has_value(); }

    // Makes the key the open one. False, with the open key unchanged, when it does not exist
    // and canCreate is false; with canCreate it is created first, with any key above it.
    // Keys of more than MaxKeyDepth levels or names longer than MaxKeyNameLength do not exist
    // and cannot be created.
    bool OpenKey(const std::string& key, bool canCreate);
    // Creates the key and any missing key above it; the open key stays as it is.
    void CreateKey(const std::string& key);
    bool KeyExists(const std::string& key);
    void CloseKey();

    // Values of the open key; an empty name is the key's default value. A name is at most
    // MaxValueNameLength characters.
    bool ValueExists(const std::string& name);
    RegistryDataInfo GetDataInfo(const std::string& name);

    // A REG_DWORD of four bytes, least significant first.
    Integer ReadInteger(const std::string& name);
    void WriteInteger(const std::string& name, Integer value);

    // Written as REG_SZ with one terminating NUL. Read from REG_SZ or REG_EXPAND_SZ (not
    // expanded) up to the first NUL, or whole without one; empty data of any type is empty text.
    std::string ReadString(const std::string& name);
    void WriteString(const std::string& name, const std::string& text);

    // REG_BINARY.
    std::string ReadBinaryData(const std::string& name);
    void WriteBinaryData(const std::string& name, const std::string& bytes);

    // Any type, the bytes exactly as given and as stored.
    RegistryValue ReadRawValue(const std::string& name);
    void WriteRawValue(const std::string& name, RegistryDataType type, const std::string& bytes);

private:
    std::optional<RegistryKeyPath> Resolve(const std::string& key) const;
    const RegistryValue* Pending(const std::string& name) const;
    RegistryValue ReadExisting(const std::string& name);
    void Write(const std::string& name, const RegistryValue& value);

    std::unique_ptr<RegistryBackend> backend_;
    RegistryRoot root_ = RegistryRoot::CurrentUser;
    std::optional<RegistryKeyPath> current_;
    // The open key's writes not yet stored, in order, one per name; indexed by folded name.
    std::vector<NamedRegistryValue> pending_;
    std::map<std::string, std::size_t> pendingIndex_;
};

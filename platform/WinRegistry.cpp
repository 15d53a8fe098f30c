/*
 * Answers registry calls from a store that is made anew for each access. A handle is the address
 * of a record holding a root and a path: predefined handles point into a static table, opened ones
 * into a map that all threads share under a mutex. Opening a key extends a copy of the parent's
 * record, checks that the key exists and adds the record to the map. A query finds the record
 * again and reads the value through it. Results come back as return codes, and the last error is
 * not set.
 */
#include "WinRegistry.h"

#include "WinErrors.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

struct HKEY__ {
    RegistryRoot Root;
    RegistryKeyPath Path;
};

namespace {

HKEY__& PredefinedRecord(RegistryRoot root)
{
    // The order must follow the values of RegistryRoot, since the root is used as the index.
    static HKEY__ records[] = {
        {RegistryRoot::ClassesRoot, {}},
        {RegistryRoot::CurrentUser, {}},
        {RegistryRoot::LocalMachine, {}},
    };
    return records[static_cast<std::size_t>(root)];
}

// The keys the process has opened, by their handles.
class OpenedKeys {
public:
    HKEY Add(HKEY__ record)
    {
        auto owned = std::make_unique<HKEY__>(std::move(record));
        // The address is taken before the move into the map empties owned; the record itself does
        // not move.
        const HKEY handle = owned.get();
        const std::lock_guard lock(mutex_);
        keys_.emplace(handle, std::move(owned));
        return handle;
    }

    // Nothing when the handle is no key's.
    std::optional<HKEY__> Find(HKEY handle)
    {
        // An unknown handle is compared but not followed. The record is returned as a copy, so the
        // caller can change it and use it outside the lock.
        for (RegistryRoot root : {RegistryRoot::ClassesRoot, RegistryRoot::CurrentUser, RegistryRoot::LocalMachine})
            if (handle == &PredefinedRecord(root))
                return *handle;
        const std::lock_guard lock(mutex_);
        const auto found = keys_.find(handle);
        if (found == keys_.end())
            return std::nullopt;
        return *found->second;
    }

private:
    std::mutex mutex_;
    std::map<HKEY, std::unique_ptr<HKEY__>> keys_;
};

OpenedKeys& Opened()
{
    static OpenedKeys keys;
    return keys;
}

// The names of a path such as "Software\Orvik" added to Path; false when one of them is empty
// or too long, or the path too deep, for a key to have it.
bool AppendNames(RegistryKeyPath& path, std::string_view subKey)
{
    if (subKey.empty())
        return true;
    for (std::size_t start = 0;;) {
        // For "Software\Orvik" the first name ends at 8 and the next runs from 9 to 14, where the
        // missing backslash is turned into the text's end.
        const std::size_t end = std::min(subKey.find('\\', start), subKey.size());
        const std::string_view name = subKey.substr(start, end - start);
        // A leading, doubled or trailing backslash yields an empty name and fails. Names added
        // before the failure stay in path, so the caller must discard it.
        if (name.empty() || name.size() > MaxKeyNameLength || path.size() == MaxKeyDepth)
            return false;
        path.emplace_back(name);
        if (end == subKey.size())
            return true;
        start = end + 1;
    }
}

LONG Result(DWORD code)
{
    return static_cast<LONG>(code);
}

// Runs a call on the store, whose files may fail to be read.
template <typename Call>
LONG OnStore(const Call& call)
{
    try {
        return Result(call(*MakeSystemRegistryBackend()));
    } catch (const Exception&) {
        return Result(ERROR_REGISTRY_IO_FAILED);
    }
}

} // namespace

PredefinedKey::operator HKEY() const
{
    return &PredefinedRecord(root_);
}

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result)
{
    if (!result)
        return Result(ERROR_INVALID_PARAMETER);
    *result = nullptr;
    std::optional<HKEY__> opened = Opened().Find(key);
    if (!opened)
        return Result(ERROR_INVALID_HANDLE);
    // A name that no key can have is reported like a key that does not exist.
    if (!AppendNames(opened->Path, subKey ? subKey : ""))
        return Result(ERROR_FILE_NOT_FOUND);
    return OnStore([&](RegistryBackend& store) {
        if (!store.KeyExists(opened->Root, opened->Path))
            return ERROR_FILE_NOT_FOUND;
        *result = Opened().Add(std::move(*opened));
        return ERROR_SUCCESS;
    });
}

LONG RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
    // Without a size there is no telling how much the data buffer holds.
    if (reserved || (data && !dataSize))
        return Result(ERROR_INVALID_PARAMETER);
    const std::optional<HKEY__> opened = Opened().Find(key);
    if (!opened)
        return Result(ERROR_INVALID_HANDLE);
    const std::string valueName = name ? name : "";
    if (valueName.size() > MaxValueNameLength)
        return Result(ERROR_FILE_NOT_FOUND);
    return OnStore([&](RegistryBackend& store) {
        const std::optional<RegistryValue> value = store.ReadValue(opened->Root, opened->Path, valueName);
        if (!value)
            return ERROR_FILE_NOT_FOUND;
        // The type is set even when the data then turns out not to fit.
        if (type)
            *type = value->Type;
        if (!dataSize)
            return ERROR_SUCCESS;
        // The buffer's size is saved before the value's size overwrites it. A value of 12 bytes
        // with room for 8 sets the size to 12 and returns ERROR_MORE_DATA; with null data the size
        // alone is reported.
        const DWORD room = *dataSize;
        *dataSize = static_cast<DWORD>(value->Data.size());
        if (!data)
            return ERROR_SUCCESS;
        if (value->Data.size() > room)
            return ERROR_MORE_DATA;
        std::memcpy(data, value->Data.data(), value->Data.size());
        return ERROR_SUCCESS;
    });
}

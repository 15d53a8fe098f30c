/*
 * Reads and writes typed values of one open key, holding the writes in memory until the key
 * closes. Resolve turns a key path into a list of names, which OpenKey finds or creates in the
 * backend before making it current_. The typed writers encode their value to bytes and pass it
 * through Write into pending_; the typed readers go through ReadExisting, which looks there before
 * it asks the backend. CloseKey sends the whole batch in one call.
 */
#include "Registry.h"

namespace {

// NUL ends a name at the system's interface; CR and LF cannot stand in the store's lines.
bool ValidName(const std::string& name)
{
    // The length 3 is needed: without it the literal would end at its leading NUL and the set
    // would be empty.
    return name.find_first_of(std::string("\0\r\n", 3)) == std::string::npos;
}

bool ValidValueName(const std::string& name)
{
    return name.size() <= MaxValueNameLength && ValidName(name);
}

std::string Quoted(const std::string& name)
{
    return "'" + name + "'";
}

[[noreturn]] void GetDataFailed(const std::string& name)
{
    throw ERegistryException("Failed to get data for " + Quoted(name));
}

[[noreturn]] void InvalidDataType(const std::string& name)
{
    throw ERegistryException("Invalid data type for " + Quoted(name));
}

} // namespace

const char* RegistryRootName(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::ClassesRoot: return "HKEY_CLASSES_ROOT";
    case RegistryRoot::CurrentUser: return "HKEY_CURRENT_USER";
    case RegistryRoot::LocalMachine: return "HKEY_LOCAL_MACHINE";
    }
    return "";
}

std::string FoldedRegistryName(const std::string& name)
{
    std::string folded = name;
    for (char& c : folded) {
        const auto u = static_cast<unsigned char>(c);
        // Latin-1 small letters lie 0x20 above their capitals, so 0xE9 becomes 0xC9. 0xF7 is the
        // division sign, and 0xFF has no capital in Latin-1, so both stay.
        if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
            c = static_cast<char>(u - 0x20);
    }
    return folded;
}

TRegistry::TRegistry() : backend_(MakeSystemRegistryBackend()) {}

TRegistry::~TRegistry()
{
    // Whoever needs the error of the last store closes the key first.
    try {
        CloseKey();
    } catch (...) {
    }
}

void TRegistry::SetRootKey(RegistryRoot root)
{
    // Comes before the change of root_, under which CloseKey stores the pending values.
    CloseKey();
    root_ = root;
}

std::string TRegistry::CurrentPath() const
{
    std::string path;
    if (current_) {
        for (const std::string& name : *current_) {
            if (!path.empty())
                path += '\\';
            path += name;
        }
    }
    return path;
}

// With A\B open, "C\D\" gives A, B, C, D, and "\C" gives C alone. An empty name in the middle, as
// in "C\\D", gives nothing. The depth limit counts the open key's names too.
std::optional<RegistryKeyPath> TRegistry::Resolve(const std::string& key) const
{
    RegistryKeyPath path;
    std::string rest = key;
    if (!rest.empty() && rest.front() == '\\')
        rest.erase(0, 1);
    else if (current_)
        path = *current_;
    if (!rest.empty() && rest.back() == '\\')
        rest.pop_back();
    // An empty key means the open key, and a lone backslash the root.
    if (rest.empty())
        return path;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = rest.find('\\', start);
        std::string name = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (name.empty() || name.size() > MaxKeyNameLength || !ValidName(name) || path.size() == MaxKeyDepth)
            return std::nullopt;
        path.push_back(std::move(name));
        if (end == std::string::npos)
            return path;
        start = end + 1;
    }
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate)
{
    std::optional<RegistryKeyPath> path = Resolve(key);
    if (canCreate) {
        if (!path)
            throw ERegistryException("Failed to create key " + key);
        backend_->CreateKey(root_, *path);
    } else if (!path || !backend_->KeyExists(root_, *path)) {
        return false;
    }
    // The old key closes only once the new one exists, so a failed search or creation leaves it
    // open with its writes pending. If this close throws, no key is open afterwards.
    CloseKey();
    current_ = std::move(path);
    return true;
}

void TRegistry::CreateKey(const std::string& key)
{
    const std::optional<RegistryKeyPath> path = Resolve(key);
    if (!path)
        throw ERegistryException("Failed to create key " + key);
    backend_->CreateKey(root_, *path);
}

bool TRegistry::KeyExists(const std::string& key)
{
    const std::optional<RegistryKeyPath> path = Resolve(key);
    return path && backend_->KeyExists(root_, *path);
}

void TRegistry::CloseKey()
{
    // Closed first, so that a failed store leaves no key open and nothing to store again.
    const std::optional<RegistryKeyPath> key = std::move(current_);
    // A moved-from optional still counts as holding a value; this reset is what closes the key.
    current_.reset();
    const std::vector<NamedRegistryValue> pending = std::move(pending_);
    pending_.clear();
    pendingIndex_.clear();
    // False means that the key was gone by the time of the store. The message names just the first
    // value of the batch.
    if (key && !pending.empty() && !backend_->WriteValues(root_, *key, pending))
        throw ERegistryException("Failed to set data for " + Quoted(pending.front().Name));
}

// The pointer leads into pending_, so it holds only until the next Write or CloseKey.
const RegistryValue* TRegistry::Pending(const std::string& name) const
{
    const auto found = pendingIndex_.find(FoldedRegistryName(name));
    return found == pendingIndex_.end() ? nullptr : &pending_[found->second].Value;
}

bool TRegistry::ValueExists(const std::string& name)
{
    return current_ && ValidValueName(name) && (Pending(name) || backend_->ReadValue(root_, *current_, name));
}

RegistryValue TRegistry::ReadExisting(const std::string& name)
{
    if (!current_ || !ValidValueName(name))
        GetDataFailed(name);
    // Returned as a copy, so callers may cut or move out the data without changing the pending
    // write.
    if (const RegistryValue* pending = Pending(name))
        return *pending;
    std::optional<RegistryValue> value = backend_->ReadValue(root_, *current_, name);
    if (!value)
        GetDataFailed(name);
    return std::move(*value);
}

void TRegistry::Write(const std::string& name, const RegistryValue& value)
{
    if (!current_ || !ValidValueName(name) || !backend_->KeyExists(root_, *current_))
        throw ERegistryException("Failed to set data for " + Quoted(name));
    // The size before the push is the new entry's index. Writing "Size" and then "SIZE" leaves one
    // entry, in its first place and spelling, with the later value.
    const auto [entry, isNew] = pendingIndex_.try_emplace(FoldedRegistryName(name), pending_.size());
    if (isNew)
        pending_.push_back({name, value});
    else
        pending_[entry->second].Value = value;
}

RegistryDataInfo TRegistry::GetDataInfo(const std::string& name)
{
    const RegistryValue value = ReadExisting(name);
    // The size counts every stored byte: "abc" written by WriteString and still pending gives 4,
    // with its NUL.
    return {value.Type, value.Data.size()};
}

Integer TRegistry::ReadInteger(const std::string& name)
{
    const RegistryValue value = ReadExisting(name);
    if (value.Type != REG_DWORD || value.Data.size() != 4)
        InvalidDataType(name);
    std::uint32_t bits = 0;
    // Goes from the last byte to the first, so 2C 01 00 00 gives 0x12C, which is 300.
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(value.Data[static_cast<std::size_t>(i)]);
    return static_cast<Integer>(bits);
}

void TRegistry::WriteInteger(const std::string& name, Integer value)
{
    // Taken as unsigned bits, so -1 becomes four FF bytes and reads back as -1.
    const auto bits = static_cast<std::uint32_t>(value);
    std::string data(4, '\0');
    for (std::size_t i = 0; i < 4; ++i)
        data[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    Write(name, {REG_DWORD, data});
}

std::string TRegistry::ReadString(const std::string& name)
{
    RegistryValue value = ReadExisting(name);
    // Tested before the type, or empty data of another type would raise an error.
    if (value.Data.empty())
        return {};
    if (value.Type != REG_SZ && value.Type != REG_EXPAND_SZ)
        InvalidDataType(name);
    const std::size_t nul = value.Data.find('\0');
    if (nul != std::string::npos)
        value.Data.resize(nul);
    return std::move(value.Data);
}

void TRegistry::WriteString(const std::string& name, const std::string& text)
{
    Write(name, {REG_SZ, text + '\0'});
}

std::string TRegistry::ReadBinaryData(const std::string& name)
{
    RegistryValue value = ReadExisting(name);
    if (value.Type != REG_BINARY)
        InvalidDataType(name);
    return std::move(value.Data);
}

void TRegistry::WriteBinaryData(const std::string& name, const std::string& bytes)
{
    Write(name, {REG_BINARY, bytes});
}

RegistryValue TRegistry::ReadRawValue(const std::string& name)
{
    return ReadExisting(name);
}

void TRegistry::WriteRawValue(const std::string& name, RegistryDataType type, const std::string& bytes)
{
    Write(name, {type, bytes});
}

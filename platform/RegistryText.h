#pragma once

// The REGEDIT4 text of one root's keys, which the system's registry editor can import, and
// the keys in memory.

#include "Registry.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A key with its values and subkeys. Names are found without regard to case; a new name
// keeps the case it is given.
class HiveKey {
public:
    explicit HiveKey(std::string name = {}) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    const HiveKey* Find(const std::string& name) const;
    HiveKey* Find(const std::string& name);
    // The subkey, made when it is missing.
    HiveKey& Child(const std::string& name);
    // By folded name, which is also the order in the file.
    const std::map<std::string, std::unique_ptr<HiveKey>>& Subkeys() const { return subkeys_; }

    // Nothing when there is no such value.
    const RegistryValue* Value(const std::string& name) const;
    void SetValue(const std::string& name, const RegistryValue& value);
    // In the order first written.
    const std::vector<NamedRegistryValue>& Values() const { return values_; }

private:
    std::string name_;
    std::vector<NamedRegistryValue> values_;
    std::map<std::string, std::size_t> valueIndex_;
    std::map<std::string, std::unique_ptr<HiveKey>> subkeys_;
};

// Nothing when a key on the path is missing.
const HiveKey* FindKey(const HiveKey& root, const RegistryKeyPath& path);
HiveKey* FindKey(HiveKey& root, const RegistryKeyPath& path);
// Makes every missing key on the path.
HiveKey& MakeKey(HiveKey& root, const RegistryKeyPath& path);

// The whole file: the header, then every key below the root in order of its path, each with
// its full path and its values; the root itself only when it has values.
std::string FormatHive(const HiveKey& hive, RegistryRoot root);

struct ParsedHive {
    // Nothing when the text is damaged.
    std::unique_ptr<HiveKey> Hive;
    // The first damaged line, counted from 1.
    std::size_t DamagedLine = 0;
};

// Reads the editor's forms: lines ended by CR LF, LF or CR, an optional UTF-8 mark, comments,
// blanks around the equals sign, long byte lists over several lines. An empty text is an empty
// root. Anything else is damage: another header, keys of another root, deletions, and names or
// depths beyond the system's limits.
ParsedHive ParseHive(std::string_view text, RegistryRoot root);

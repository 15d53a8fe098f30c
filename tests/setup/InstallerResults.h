#pragma once

#include "platform/Registry.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// What an installation leaves behind, read back from the files: the links, the hives.

// The links in a folder (host path) are exactly Names, each to the file of its name in
// InstallFolder (the program for Lumistrel.lnk, else a text), with InstallFolder to work in.
void ExpectLinks(const std::string& folder, const std::vector<std::string>& names, const std::string& installFolder);

// One value of a hive, below its key's path.
struct HiveEntry {
    std::string Key;
    std::string Name;
    RegistryValue Value;
    bool operator==(const HiveEntry&) const = default;
};
void PrintTo(const HiveEntry& entry, std::ostream* out);

// Every value of HKEY_CLASSES_ROOT's hive file in the registry folder, key by key.
std::vector<HiveEntry> ClassesRootEntries(const std::string& registryFolder);
// The ORV file type for the program in InstallFolder.
std::vector<HiveEntry> OrvFileType(const std::string& installFolder);

// PathName and FileName of the graphing program's key; nothing without the key or PathName.
struct DataFile {
    RegistryValue PathName;
    RegistryValue FileName;
    bool operator==(const DataFile&) const = default;
};
void PrintTo(const DataFile& location, std::ostream* out);
std::optional<DataFile> DataFileLocation();
DataFile SampleDocumentLocation(const std::string& installFolder);


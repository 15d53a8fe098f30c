#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// A shell-link file ("lnk") read field by field as the published format lays it out. Texts
// of the system's code page are kept as bytes; StringData are UTF-16 when IsUnicode is set.

struct LinkVolumeId {
    std::uint32_t Size = 0;
    std::uint32_t DriveType = 0;
    std::uint32_t DriveSerialNumber = 0;
    std::uint32_t VolumeLabelOffset = 0;
    std::string VolumeLabel;
    bool operator==(const LinkVolumeId&) const = default;
};

struct LinkInfoFields {
    std::uint32_t Size = 0;
    std::uint32_t HeaderSize = 0;
    std::uint32_t Flags = 0;
    std::uint32_t VolumeIdOffset = 0;
    std::uint32_t LocalBasePathOffset = 0;
    std::uint32_t CommonNetworkRelativeLinkOffset = 0;
    std::uint32_t CommonPathSuffixOffset = 0;
    std::optional<LinkVolumeId> VolumeId;
    std::optional<std::string> LocalBasePath;
    std::string CommonPathSuffix;
    bool operator==(const LinkInfoFields&) const = default;
};

struct ShellLinkFields {
    std::uint32_t HeaderSize = 0;
    std::string LinkClsid; // "{00021401-0000-0000-C000-000000000046}"
    std::uint32_t LinkFlags = 0;
    std::uint32_t FileAttributes = 0;
    std::uint64_t CreationTime = 0;
    std::uint64_t AccessTime = 0;
    std::uint64_t WriteTime = 0;
    std::uint32_t FileSize = 0;
    std::int32_t IconIndex = 0;
    std::uint32_t ShowCommand = 0;
    std::uint16_t HotKey = 0;
    std::uint16_t Reserved1 = 0;
    std::uint32_t Reserved2 = 0;
    std::uint32_t Reserved3 = 0;
    std::optional<std::string> LinkTargetIdList;
    std::optional<LinkInfoFields> LinkInfo;
    std::optional<std::u16string> NameString;
    std::optional<std::u16string> RelativePath;
    std::optional<std::u16string> WorkingDir;
    std::optional<std::u16string> CommandLineArguments;
    std::optional<std::u16string> IconLocation;
    // Each ExtraData block whole, its size and signature included, before the terminal block.
    std::vector<std::string> ExtraDataBlocks;
    std::uint32_t TerminalBlock = 0;
    bool operator==(const ShellLinkFields&) const = default;
};

inline constexpr std::uint32_t LinkHasLinkTargetIdList = 0x01;
inline constexpr std::uint32_t LinkHasLinkInfo = 0x02;
inline constexpr std::uint32_t LinkHasName = 0x04;
inline constexpr std::uint32_t LinkHasRelativePath = 0x08;
inline constexpr std::uint32_t LinkHasWorkingDir = 0x10;
inline constexpr std::uint32_t LinkHasArguments = 0x20;
inline constexpr std::uint32_t LinkHasIconLocation = 0x40;
inline constexpr std::uint32_t LinkIsUnicode = 0x80;

// The fields of a whole file: it ends right after the terminal block. Throws
// std::runtime_error naming the field that is wrong or cut short.
ShellLinkFields ReadShellLink(const std::string& bytes);

// The fields one a line, for the failure messages of the tests.
void PrintTo(const ShellLinkFields& link, std::ostream* out);

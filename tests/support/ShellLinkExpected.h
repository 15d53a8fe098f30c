#pragma once

#include "ShellLinkReader.h"

#include <cstdint>
#include <string>

// What the system's links hold: the header with the target's data, the normal show command,
// the target as the local path of a fixed drive without label, the working folder as UTF-16
// text, no other StringData or ExtraData; each part only when it is given.
struct ExpectedTarget {
    std::uint32_t Attributes = 0;
    std::uint64_t CreationTime = 0;
    std::uint64_t AccessTime = 0;
    std::uint64_t WriteTime = 0;
    std::uint32_t FileSize = 0;
};

inline std::u16string LatinOneToUtf16(const std::string& text)
{
    std::u16string wide;
    for (char c : text)
        wide += static_cast<char16_t>(static_cast<unsigned char>(c));
    return wide;
}

inline ShellLinkFields ExpectedShellLink(const std::string& target, const std::string& workingDir,
                                         const ExpectedTarget& data)
{
    ShellLinkFields link;
    link.HeaderSize = 0x4C;
    link.LinkClsid = "{00021401-0000-0000-C000-000000000046}";
    link.LinkFlags = LinkIsUnicode;
    link.FileAttributes = data.Attributes;
    link.CreationTime = data.CreationTime;
    link.AccessTime = data.AccessTime;
    link.WriteTime = data.WriteTime;
    link.FileSize = data.FileSize;
    link.ShowCommand = 1;
    if (!target.empty()) {
        link.LinkFlags |= LinkHasLinkInfo;
        const auto length = static_cast<std::uint32_t>(target.size());
        LinkInfoFields info;
        info.Size = 0x2D + length + 2;
        info.HeaderSize = 0x1C;
        info.Flags = 0x01;
        info.VolumeIdOffset = 0x1C;
        info.LocalBasePathOffset = 0x2D;
        info.CommonPathSuffixOffset = 0x2D + length + 1;
        info.VolumeId = LinkVolumeId{0x11, 3, 0, 0x10, ""};
        info.LocalBasePath = target;
        link.LinkInfo = info;
    }
    if (!workingDir.empty()) {
        link.LinkFlags |= LinkHasWorkingDir;
        link.WorkingDir = LatinOneToUtf16(workingDir);
    }
    return link;
}

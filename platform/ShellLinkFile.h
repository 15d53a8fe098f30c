#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What a link records of its target file; all 0 for a target that cannot be found. Times
// count 100 ns since 1601-01-01 UTC.
struct LinkTargetData {
    std::uint32_t Attributes = 0;
    std::uint64_t CreationTime = 0;
    std::uint64_t AccessTime = 0;
    std::uint64_t WriteTime = 0;
    std::uint64_t Size = 0;
};

struct ShellLinkContents {
    // 8-bit texts of the system's code page; an empty one is left out of the file.
    std::string TargetPath;
    std::string WorkingDirectory;
    LinkTargetData Target;
};

// The shell-link file ("lnk") of the link: the header with the target's data and the normal
// show command, the target as the local path of a fixed drive, the working folder in UTF-16,
// and the end block. Nothing when the working folder is longer than the format's 65535
// characters.
std::optional<std::string> ShellLinkFileBytes(const ShellLinkContents& link);

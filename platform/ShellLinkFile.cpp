/*
 * Builds the bytes of a Windows shell link in memory: a fixed header, then the target's location
 * and the working directory when they are given, then an end mark. The flags in the header tell a
 * reader which optional parts follow, so the same flags decide what is appended. Fields have no
 * names in the file, so the order of the writer calls is the format.
 */
#include "ShellLinkFile.h"

namespace {

constexpr std::uint32_t HeaderSize = 0x4C;
// The shell-link class, {00021401-0000-0000-C000-000000000046}, as the file stores it.
const std::string ShellLinkClassId("\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16);
constexpr std::uint32_t HasLinkInfo = 0x02;
constexpr std::uint32_t HasWorkingDir = 0x10;
constexpr std::uint32_t IsUnicode = 0x80;
constexpr std::uint32_t ShowNormal = 1;

constexpr std::uint32_t LinkInfoHeaderSize = 0x1C;
constexpr std::uint32_t VolumeIDAndLocalBasePath = 0x01;
constexpr std::uint32_t VolumeIDHeaderSize = 0x10;
constexpr std::uint32_t FixedDrive = 3;

constexpr std::size_t MaxStringDataCharacters = 0xFFFF;

class LittleEndianWriter {
public:
    void U16(std::uint16_t value) { Bytes(value, 2); }
    void U32(std::uint32_t value) { Bytes(value, 4); }
    void U64(std::uint64_t value) { Bytes(value, 8); }
    void NulTerminated(const std::string& text)
    {
        text_ += text;
        text_ += '\0';
    }
    void Append(const std::string& bytes) { text_ += bytes; }
    const std::string& Text() const { return text_; }

private:
    // Writes the lowest byte first whatever the machine's own byte order.
    void Bytes(std::uint64_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            text_ += static_cast<char>((value >> (8 * i)) & 0xFF);
    }

    std::string text_;
};

// The target as the local base path on a fixed drive with no label, and no common suffix.
std::string LinkInfo(const std::string& targetPath)
{
    constexpr std::uint32_t volumeIDSize = VolumeIDHeaderSize + 1;
    constexpr std::uint32_t localBasePathOffset = LinkInfoHeaderSize + volumeIDSize;
    const auto commonPathSuffixOffset = static_cast<std::uint32_t>(localBasePathOffset + targetPath.size() + 1);
    LittleEndianWriter info;
    info.U32(commonPathSuffixOffset + 1);
    info.U32(LinkInfoHeaderSize);
    info.U32(VolumeIDAndLocalBasePath);
    info.U32(LinkInfoHeaderSize);
    info.U32(localBasePathOffset);
    info.U32(0);
    info.U32(commonPathSuffixOffset);
    info.U32(volumeIDSize);
    info.U32(FixedDrive);
    info.U32(0);
    info.U32(VolumeIDHeaderSize);
    info.NulTerminated("");
    info.NulTerminated(targetPath);
    info.NulTerminated("");
    return info.Text();
}

} // namespace

std::optional<std::string> ShellLinkFileBytes(const ShellLinkContents& link)
{
    // The length is stored in 16 bits, so a longer directory would be written with a wrong count.
    if (link.WorkingDirectory.size() > MaxStringDataCharacters)
        return std::nullopt;
    std::uint32_t flags = IsUnicode;
    if (!link.TargetPath.empty())
        flags |= HasLinkInfo;
    if (!link.WorkingDirectory.empty())
        flags |= HasWorkingDir;

    LittleEndianWriter file;
    file.U32(HeaderSize);
    file.Append(ShellLinkClassId);
    file.U32(flags);
    file.U32(link.Target.Attributes);
    file.U64(link.Target.CreationTime);
    file.U64(link.Target.AccessTime);
    file.U64(link.Target.WriteTime);
    // The field has 32 bits, so a larger size keeps only its low half.
    file.U32(static_cast<std::uint32_t>(link.Target.Size));
    file.U32(0); // icon index
    file.U32(ShowNormal);
    file.U16(0); // hot key
    file.U16(0);
    file.U32(0);
    file.U32(0);
    if (flags & HasLinkInfo)
        file.Append(LinkInfo(link.TargetPath));
    if (flags & HasWorkingDir) {
        // The count is in characters and no NUL follows. Each byte becomes one 16-bit unit, as
        // IsUnicode requires; the unsigned cast keeps bytes above 0x7F from being sign-extended.
        file.U16(static_cast<std::uint16_t>(link.WorkingDirectory.size()));
        for (char c : link.WorkingDirectory)
            file.U16(static_cast<unsigned char>(c));
    }
    file.U32(0); // terminal block
    return file.Text();
}

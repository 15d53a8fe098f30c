/*
 * Parses the bytes of a Windows shell link into ShellLinkFields and prints those fields for test
 * messages. ReadShellLink moves one ByteReader through the file from header to terminal block,
 * with LinkFlags deciding which optional parts it expects. LinkInfo is the exception to reading in
 * sequence: its parts are found by offsets, through further readers confined to the structure.
 * Input that breaks a checked bound raises std::runtime_error naming the field or part, so no
 * half-filled result is returned.
 */
#include "ShellLinkReader.h"

#include <cstdio>
#include <stdexcept>

namespace {

// A cursor over part of a string, from at_ up to but not including end_. Positions count from the
// start of the whole string, so a reader for an inner structure can be made from another's At().
// Reads check the remaining length before they move.
class ByteReader {
public:
    ByteReader(const std::string& bytes, std::size_t start, std::size_t end) : bytes_(bytes), at_(start), end_(end) {}

    // Puts the number together from the lowest byte up: 4C 00 00 00 gives 0x4C, and 01 14 gives
    // 0x1401. The cast to unsigned char keeps bytes from 0x80 up from being sign-extended over the
    // higher bits. The result holds at most 8 bytes.
    std::uint64_t Unsigned(int count, const char* field)
    {
        Need(static_cast<std::size_t>(count), field);
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i)
            value |= std::uint64_t(static_cast<unsigned char>(bytes_[at_++])) << (8 * i);
        return value;
    }
    std::uint16_t U16(const char* field) { return static_cast<std::uint16_t>(Unsigned(2, field)); }
    std::uint32_t U32(const char* field) { return static_cast<std::uint32_t>(Unsigned(4, field)); }
    std::uint64_t U64(const char* field) { return Unsigned(8, field); }

    std::string Bytes(std::size_t count, const char* field)
    {
        Need(count, field);
        std::string part = bytes_.substr(at_, count);
        at_ += count;
        return part;
    }

    // The NUL is consumed but not returned. Text that reaches end_ without one raises the error
    // instead of running on into the next structure.
    std::string NulTerminated(const char* field)
    {
        std::string text;
        for (;;) {
            Need(1, field);
            const char c = bytes_[at_++];
            if (c == '\0')
                return text;
            text += c;
        }
    }

    std::size_t At() const { return at_; }
    std::size_t Left() const { return end_ - at_; }

private:
    void Need(std::size_t count, const char* field) const
    {
        // Compares with what is left rather than adding count to at_, a sum that could wrap for a
        // huge count.
        if (end_ - at_ < count)
            throw std::runtime_error(std::string("cut short in ") + field);
    }

    // A reference, so the string must outlive the reader.
    const std::string& bytes_;
    std::size_t at_;
    std::size_t end_;
};

// The first three groups are little-endian numbers, the last eight bytes print in file order: 01
// 14 02 00 at the start shows as 00021401. The reads are separate statements because the order in
// which function arguments are evaluated is not fixed.
std::string GuidText(ByteReader& in)
{
    const std::uint32_t data1 = in.U32("LinkCLSID");
    const std::uint16_t data2 = in.U16("LinkCLSID");
    const std::uint16_t data3 = in.U16("LinkCLSID");
    const std::string data4 = in.Bytes(8, "LinkCLSID");
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-", data1, data2, data3,
                  static_cast<unsigned char>(data4[0]), static_cast<unsigned char>(data4[1]));
    std::string guid = text;
    for (int i = 2; i < 8; ++i) {
        std::snprintf(text, sizeof text, "%02X", static_cast<unsigned char>(data4[i]));
        guid += text;
    }
    return guid + "}";
}

// The NUL-terminated text at Offset from the start of a structure of Size bytes.
std::string TextAt(const std::string& bytes, std::size_t start, std::size_t size, std::uint32_t offset, const char* field)
{
    // Also rules out an offset equal to size, where not even the closing NUL would fit.
    if (offset >= size)
        throw std::runtime_error(std::string(field) + " lies outside its structure");
    ByteReader in(bytes, start + offset, start + size);
    return in.NulTerminated(field);
}

// Reads the structure at the file reader's position. That reader stays put until the end, then
// skips the whole declared size, whatever order the offsets led to and whatever bytes went unread.
LinkInfoFields ReadLinkInfo(const std::string& bytes, ByteReader& file)
{
    const std::size_t start = file.At();
    LinkInfoFields info;
    ByteReader header(bytes, start, start + file.Left());
    info.Size = header.U32("LinkInfoSize");
    // 0x1C is 28 bytes, the seven 32-bit fields from the size to the suffix offset, so the header
    // reads below cannot run out.
    if (info.Size < 0x1C || info.Size > file.Left())
        throw std::runtime_error("LinkInfoSize out of bounds");
    ByteReader in(bytes, start + 4, start + info.Size);
    info.HeaderSize = in.U32("LinkInfoHeaderSize");
    info.Flags = in.U32("LinkInfoFlags");
    info.VolumeIdOffset = in.U32("VolumeIDOffset");
    info.LocalBasePathOffset = in.U32("LocalBasePathOffset");
    info.CommonNetworkRelativeLinkOffset = in.U32("CommonNetworkRelativeLinkOffset");
    info.CommonPathSuffixOffset = in.U32("CommonPathSuffixOffset");
    // A header of 0x24 or more has room for further offsets; they are accepted but not read.
    if (info.HeaderSize != 0x1C && info.HeaderSize < 0x24)
        throw std::runtime_error("LinkInfoHeaderSize neither 0x1C nor 0x24 or more");
    if (info.Flags & 0x01) {
        if (info.VolumeIdOffset + 16 > info.Size)
            throw std::runtime_error("VolumeID lies outside LinkInfo");
        ByteReader volume(bytes, start + info.VolumeIdOffset, start + info.Size);
        LinkVolumeId id;
        id.Size = volume.U32("VolumeIDSize");
        // Four 32-bit fields fill 0x10 bytes, so a label, even an empty one with just its NUL,
        // needs at least 0x11. A volume at 0x1C with that size ends at 0x2D.
        if (id.Size <= 0x10 || info.VolumeIdOffset + id.Size > info.Size)
            throw std::runtime_error("VolumeIDSize out of bounds");
        id.DriveType = volume.U32("DriveType");
        id.DriveSerialNumber = volume.U32("DriveSerialNumber");
        id.VolumeLabelOffset = volume.U32("VolumeLabelOffset");
        if (id.VolumeLabelOffset == 0x14)
            throw std::runtime_error("Unicode volume label is not read");
        // The label's offset counts from the start of the volume structure, while the two path
        // offsets below count from the start of LinkInfo.
        id.VolumeLabel = TextAt(bytes, start + info.VolumeIdOffset, id.Size, id.VolumeLabelOffset, "VolumeLabel");
        info.VolumeId = id;
        info.LocalBasePath = TextAt(bytes, start, info.Size, info.LocalBasePathOffset, "LocalBasePath");
    }
    // Read whatever the flags say, so even an empty suffix must have its NUL inside the structure.
    info.CommonPathSuffix = TextAt(bytes, start, info.Size, info.CommonPathSuffixOffset, "CommonPathSuffix");
    file.Bytes(info.Size, "LinkInfo");
    return info;
}

// The count is in characters, not bytes: 3 Unicode characters take 2 + 6 = 8 bytes, otherwise 2 +
// 3 = 5, with each byte widened to the same code. An absent string gives nullopt, a present one of
// length zero an empty text.
std::optional<std::u16string> StringData(ByteReader& in, bool present, bool unicode, const char* field)
{
    if (!present)
        return std::nullopt;
    const std::uint16_t count = in.U16(field);
    std::u16string text;
    for (std::uint16_t i = 0; i < count; ++i)
        text += unicode ? static_cast<char16_t>(in.U16(field)) : static_cast<char16_t>(in.Unsigned(1, field));
    return text;
}

} // namespace

ShellLinkFields ReadShellLink(const std::string& bytes)
{
    ByteReader in(bytes, 0, bytes.size());
    ShellLinkFields link;
    link.HeaderSize = in.U32("HeaderSize");
    if (link.HeaderSize != 0x4C)
        throw std::runtime_error("HeaderSize is not 0x4C");
    link.LinkClsid = GuidText(in);
    link.LinkFlags = in.U32("LinkFlags");
    link.FileAttributes = in.U32("FileAttributes");
    link.CreationTime = in.U64("CreationTime");
    link.AccessTime = in.U64("AccessTime");
    link.WriteTime = in.U64("WriteTime");
    link.FileSize = in.U32("FileSize");
    link.IconIndex = static_cast<std::int32_t>(in.U32("IconIndex"));
    link.ShowCommand = in.U32("ShowCommand");
    link.HotKey = in.U16("HotKey");
    link.Reserved1 = in.U16("Reserved1");
    link.Reserved2 = in.U32("Reserved2");
    link.Reserved3 = in.U32("Reserved3");

    // The inner call runs first, so the size is consumed before the list it measures.
    if (link.LinkFlags & LinkHasLinkTargetIdList)
        link.LinkTargetIdList = in.Bytes(in.U16("IDListSize"), "IDList");
    if (link.LinkFlags & LinkHasLinkInfo)
        link.LinkInfo = ReadLinkInfo(bytes, in);
    const bool unicode = link.LinkFlags & LinkIsUnicode;
    // These strings carry no tag of their own. They are told apart only by this order and their
    // flags, so swapping two calls would mix up their contents.
    link.NameString = StringData(in, link.LinkFlags & LinkHasName, unicode, "NAME_STRING");
    link.RelativePath = StringData(in, link.LinkFlags & LinkHasRelativePath, unicode, "RELATIVE_PATH");
    link.WorkingDir = StringData(in, link.LinkFlags & LinkHasWorkingDir, unicode, "WORKING_DIR");
    link.CommandLineArguments = StringData(in, link.LinkFlags & LinkHasArguments, unicode, "COMMAND_LINE_ARGUMENTS");
    link.IconLocation = StringData(in, link.LinkFlags & LinkHasIconLocation, unicode, "ICON_LOCATION");

    for (;;) {
        const std::size_t blockStart = in.At();
        const std::uint32_t size = in.U32("ExtraData BlockSize");
        // A size below 4 could not even cover its own field and marks the end. It is kept as
        // found, so a test can tell 0 from 1 to 3.
        if (size < 4) {
            link.TerminalBlock = size;
            break;
        }
        // The size counts its own 4 bytes, already read: a block of 0x0C has 8 more to skip, and
        // all 12 are stored. Sizes 4 to 7 leave no room for the 4-byte signature.
        if (size < 8 || size - 4 > in.Left())
            throw std::runtime_error("ExtraData block cut short");
        in.Bytes(size - 4, "ExtraData block");
        link.ExtraDataBlocks.push_back(bytes.substr(blockStart, size));
    }
    if (in.Left() != 0)
        throw std::runtime_error(std::to_string(in.Left()) + " bytes after the terminal block");
    return link;
}

namespace {

std::string Printable(const std::u16string& text)
{
    std::string shown;
    for (char16_t c : text) {
        if (c >= 0x20 && c < 0x7F) {
            shown += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
            shown += escape;
        }
    }
    return shown.size() > 300 ? shown.substr(0, 300) + "... (" + std::to_string(text.size()) + " characters)" : shown;
}

// Quotes make a present but empty string, shown as "", distinct from an absent one, shown as none.
void PrintText(std::ostream& out, const char* name, const std::optional<std::u16string>& text)
{
    out << "\n  " << name << ": ";
    if (text)
        out << '"' << Printable(*text) << '"';
    else
        out << "none";
}

} // namespace

// GoogleTest picks up this overload to show the fields when a comparison fails.
void PrintTo(const ShellLinkFields& link, std::ostream* out)
{
    std::ostream& o = *out;
    o << std::hex << "{HeaderSize 0x" << link.HeaderSize << ", " << link.LinkClsid << ", LinkFlags 0x" << link.LinkFlags
      << ", FileAttributes 0x" << link.FileAttributes << ", times 0x" << link.CreationTime << " 0x" << link.AccessTime
      << " 0x" << link.WriteTime << ", FileSize 0x" << link.FileSize << ", IconIndex " << link.IconIndex
      << ", ShowCommand " << link.ShowCommand << ", HotKey 0x" << link.HotKey << ", reserved 0x" << link.Reserved1
      << " 0x" << link.Reserved2 << " 0x" << link.Reserved3;
    // std::to_string keeps this count decimal while the stream is in hex mode, which lasts until
    // the closing std::dec.
    o << "\n  IDList: " << (link.LinkTargetIdList ? std::to_string(link.LinkTargetIdList->size()) + " bytes" : "none");
    o << "\n  LinkInfo: ";
    if (const auto& info = link.LinkInfo) {
        o << "size 0x" << info->Size << ", header 0x" << info->HeaderSize << ", flags 0x" << info->Flags
          << ", offsets 0x" << info->VolumeIdOffset << " 0x" << info->LocalBasePathOffset << " 0x"
          << info->CommonNetworkRelativeLinkOffset << " 0x" << info->CommonPathSuffixOffset;
        if (const auto& volume = info->VolumeId)
            o << ", VolumeID {0x" << volume->Size << ", drive type " << volume->DriveType << ", serial 0x"
              << volume->DriveSerialNumber << ", label at 0x" << volume->VolumeLabelOffset << " \"" << volume->VolumeLabel
              << "\"}";
        o << ", LocalBasePath " << (info->LocalBasePath ? '"' + *info->LocalBasePath + '"' : "none")
          << ", CommonPathSuffix \"" << info->CommonPathSuffix << '"';
    } else {
        o << "none";
    }
    PrintText(o, "NAME_STRING", link.NameString);
    PrintText(o, "RELATIVE_PATH", link.RelativePath);
    PrintText(o, "WORKING_DIR", link.WorkingDir);
    PrintText(o, "COMMAND_LINE_ARGUMENTS", link.CommandLineArguments);
    PrintText(o, "ICON_LOCATION", link.IconLocation);
    o << "\n  ExtraData blocks: " << link.ExtraDataBlocks.size() << ", TerminalBlock 0x" << link.TerminalBlock << "}"
      << std::dec;
}

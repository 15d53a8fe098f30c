/*
 * Holds a registry root as a tree of keys and converts that tree to REGEDIT4 text and back.
 * FormatHive walks the tree and passes each key to AppendKey, which picks a text form by each
 * value's type and bytes. ParseHive runs a HiveParser over the text: a key line selects or makes
 * the current key, and the value lines after it are stored there until the next key line. A format
 * error is thrown as HiveFormatError and ends the parse, so the caller gets a complete tree or
 * none.
 */
#include "RegistryText.h"

#include "NumberText.h"

#include <cstdint>

// ---- Keys in memory ----

const HiveKey* HiveKey::Find(const std::string& name) const
{
    const auto found = subkeys_.find(FoldedRegistryName(name));
    return found == subkeys_.end() ? nullptr : found->second.get();
}

HiveKey* HiveKey::Find(const std::string& name)
{
    // Casting const away is allowed because this object was not const on entry; the lookup itself
    // lives in the const overload.
    return const_cast<HiveKey*>(static_cast<const HiveKey*>(this)->Find(name));
}

// The map is keyed by the folded name, while the key keeps the spelling that made it: "Ab" and
// then "AB" give one key named "Ab". The reference stays valid while siblings are added, since the
// map holds pointers.
HiveKey& HiveKey::Child(const std::string& name)
{
    std::unique_ptr<HiveKey>& child = subkeys_[FoldedRegistryName(name)];
    if (!child)
        child = std::make_unique<HiveKey>(name);
    return *child;
}

// The pointer leads into values_, so a later SetValue that adds a value can invalidate it when the
// vector grows.
const RegistryValue* HiveKey::Value(const std::string& name) const
{
    const auto found = valueIndex_.find(FoldedRegistryName(name));
    return found == valueIndex_.end() ? nullptr : &values_[found->second].Value;
}

// valueIndex_ maps a folded name to a position in values_. The size before the push is the new
// value's position, so the first gets 0 and the second 1. Writing a known name replaces its data
// but keeps its spelling and place. Removing or reordering elements of values_ would make the
// stored positions wrong.
void HiveKey::SetValue(const std::string& name, const RegistryValue& value)
{
    const auto [entry, isNew] = valueIndex_.try_emplace(FoldedRegistryName(name), values_.size());
    if (isNew)
        values_.push_back({name, value});
    else
        values_[entry->second].Value = value;
}

// An empty path gives the root itself.
const HiveKey* FindKey(const HiveKey& root, const RegistryKeyPath& path)
{
    const HiveKey* key = &root;
    for (const std::string& name : path)
        if (!(key = key->Find(name)))
            return nullptr;
    return key;
}

HiveKey* FindKey(HiveKey& root, const RegistryKeyPath& path)
{
    return const_cast<HiveKey*>(FindKey(static_cast<const HiveKey&>(root), path));
}

HiveKey& MakeKey(HiveKey& root, const RegistryKeyPath& path)
{
    HiveKey* key = &root;
    for (const std::string& name : path)
        key = &key->Child(name);
    return *key;
}

namespace {

constexpr std::string_view Header = "REGEDIT4";
constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

// ---- Writing the file text ----

void AppendEscaped(std::string& text, std::string_view raw)
{
    for (char c : raw) {
        if (c == '\\' || c == '"')
            text += '\\';
        text += c;
    }
}

const char HexDigits[] = "0123456789abcdef";

// Digits come out lowest first and are then copied in reverse: 0x12 with minDigits 8 becomes
// "00000012". The loop runs at least once, so zero with minDigits 1 still gives "0". The buffer
// fits the eight digits of a 32-bit number, so minDigits must not exceed 8.
void AppendHexNumber(std::string& text, std::uint32_t number, int minDigits)
{
    char digits[8];
    int count = 0;
    do {
        digits[count++] = HexDigits[number & 0xF];
        number >>= 4;
    } while (number != 0 || count < minDigits);
    while (count > 0)
        text += digits[--count];
}

void AppendHexBytes(std::string& text, const std::string& bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            text += ',';
        // Where char is signed, a byte such as 0xFF would be negative and index outside HexDigits.
        const auto u = static_cast<unsigned char>(bytes[i]);
        text += HexDigits[u >> 4];
        text += HexDigits[u & 0xF];
    }
}

// The quoted form holds printable ASCII only, so that the editor's import, which converts
// through the system's code page, gives back exactly these bytes, and stores one NUL after it.
bool HasPlainStringForm(const RegistryValue& value)
{
    if (value.Type != REG_SZ || value.Data.empty() || value.Data.back() != '\0')
        return false;
    // The last byte is the terminating NUL and is left out of the check. A NUL before it is below
    // 0x20, so a string with an embedded NUL goes out as hex bytes.
    for (std::size_t i = 0; i + 1 < value.Data.size(); ++i) {
        const auto u = static_cast<unsigned char>(value.Data[i]);
        if (u < 0x20 || u > 0x7E)
            return false;
    }
    return true;
}

// The order of the cases matters: whatever a short form can't hold exactly falls through to
// hex(type). A REG_DWORD with three bytes, for example, is written as "hex(4):" and its bytes, so
// neither type nor length is lost.
void AppendValueData(std::string& text, const RegistryValue& value)
{
    if (HasPlainStringForm(value)) {
        text += '"';
        AppendEscaped(text, std::string_view(value.Data).substr(0, value.Data.size() - 1));
        text += '"';
    } else if (value.Type == REG_DWORD && value.Data.size() == 4) {
        std::uint32_t number = 0;
        // The data is little-endian, so the loop starts at the highest byte: 12 00 00 00 becomes
        // 0x12 and is written as dword:00000012.
        for (int i = 3; i >= 0; --i)
            number = (number << 8) | static_cast<unsigned char>(value.Data[static_cast<std::size_t>(i)]);
        text += "dword:";
        AppendHexNumber(text, number, 8);
    } else if (value.Type == REG_BINARY) {
        text += "hex:";
        AppendHexBytes(text, value.Data);
    } else {
        text += "hex(";
        AppendHexNumber(text, value.Type, 1);
        text += "):";
        AppendHexBytes(text, value.Data);
    }
}

void AppendKey(std::string& text, const HiveKey& key, const std::string& path, bool isRoot)
{
    // Other keys are written even without values, since their line is the sole trace of them in
    // the text.
    if (isRoot && key.Values().empty())
        return;
    text += '[';
    text += path;
    text += ']';
    text += LineEnd;
    for (const NamedRegistryValue& value : key.Values()) {
        if (value.Name.empty()) {
            text += '@';
        } else {
            text += '"';
            AppendEscaped(text, value.Name);
            text += '"';
        }
        text += '=';
        AppendValueData(text, value.Value);
        text += LineEnd;
    }
    text += LineEnd;
}

// ---- Reading the file text ----

struct HiveFormatError {
    std::size_t Line;
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view TrimmedRight(std::string_view text)
{
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view TrimmedLeft(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The prefix is upper-case ASCII.
bool StartsWithFolded(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (UpperAscii(text[i]) != prefix[i])
            return false;
    return true;
}

// One line at a time; a format error names the line.
class HiveParser {
public:
    HiveParser(std::string_view text, RegistryRoot root) : text_(text), rootName_(RegistryRootName(root))
    {
        // The mark is dropped before the first line is cut, because the header must match exactly.
        // The parser keeps views, so the text must outlive it.
        if (text_.substr(0, Utf8Mark.size()) == Utf8Mark)
            text_.remove_prefix(Utf8Mark.size());
    }

    std::unique_ptr<HiveKey> Parse()
    {
        auto hive = std::make_unique<HiveKey>();
        std::string_view line;
        if (!NextLine(line))
            return hive;
        if (line != Header)
            Fail();
        // Null until the first key line, which makes a value line before it a format error. A key
        // named twice resolves to the same HiveKey, and a repeated value takes the later data.
        HiveKey* key = nullptr;
        while (NextLine(line)) {
            if (line.empty() || line[0] == ';')
                continue;
            if (line[0] == '[')
                key = &KeyLine(line, *hive);
            else if (key && (line[0] == '@' || line[0] == '"'))
                ValueLine(line, *key);
            else
                Fail();
        }
        return hive;
    }

private:
    [[noreturn]] void Fail() const { throw HiveFormatError{lineNumber_}; }

    // The next line without its line end and its trailing blanks; false at the end.
    bool NextLine(std::string_view& line)
    {
        if (pos_ >= text_.size())
            return false;
        std::size_t end = pos_;
        while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n')
            ++end;
        line = TrimmedRight(text_.substr(pos_, end - pos_));
        // This steps over one line-end character, and the test below over the LF of a CR LF pair,
        // which would otherwise count as an extra blank line. On a last line without an end, pos_
        // passes the text's size, which the first check allows for.
        pos_ = end + 1;
        if (end + 1 < text_.size() && text_[end] == '\r' && text_[end + 1] == '\n')
            ++pos_;
        ++lineNumber_;
        return true;
    }

    // The key the line names, made with every key above it.
    HiveKey& KeyLine(std::string_view line, HiveKey& hive) const
    {
        if (line.size() < 2 || line.back() != ']')
            Fail();
        const std::string_view inner = line.substr(1, line.size() - 2);
        if (!StartsWithFolded(inner, rootName_))
            Fail();
        if (inner.size() == rootName_.size())
            return hive;
        // Without this, a longer name that merely begins with the root's name would be taken for
        // the root.
        if (inner[rootName_.size()] != '\\')
            Fail();
        HiveKey* key = &hive;
        std::size_t depth = 0;
        std::size_t start = rootName_.size() + 1;
        for (;;) {
            const std::size_t end = inner.find('\\', start);
            const std::string_view name = inner.substr(start, end == std::string_view::npos ? end : end - start);
            // An empty name comes from a doubled or trailing backslash. The depth is tested before
            // the key is made, so exactly MaxKeyDepth levels are accepted and one more fails.
            if (name.empty() || name.size() > MaxKeyNameLength || depth == MaxKeyDepth)
                Fail();
            key = &key->Child(std::string(name));
            ++depth;
            if (end == std::string_view::npos)
                return *key;
            start = end + 1;
        }
    }

    // A quoted text from its opening quote at pos; pos ends after the closing quote.
    std::string Quoted(std::string_view line, std::size_t& pos) const
    {
        std::string text;
        ++pos;
        for (;;) {
            if (pos >= line.size())
                Fail();
            const char c = line[pos];
            if (c == '"') {
                ++pos;
                return text;
            }
            // A backslash may stand only before a backslash or a quote. It is skipped and the next
            // character is taken as it is, so an escaped quote doesn't end the text.
            if (c == '\\') {
                if (pos + 1 >= line.size() || (line[pos + 1] != '\\' && line[pos + 1] != '"'))
                    Fail();
                ++pos;
            }
            text += line[pos++];
        }
    }

    static void SkipBlanks(std::string_view line, std::size_t& pos)
    {
        while (pos < line.size() && IsBlank(line[pos]))
            ++pos;
    }

    void ValueLine(std::string_view line, HiveKey& key)
    {
        std::size_t pos = 0;
        std::string name;
        if (line[0] == '@')
            pos = 1;
        else
            name = Quoted(line, pos);
        if (name.size() > MaxValueNameLength)
            Fail();
        SkipBlanks(line, pos);
        if (pos >= line.size() || line[pos] != '=')
            Fail();
        ++pos;
        SkipBlanks(line, pos);
        std::string_view data = line.substr(pos);
        std::string joined;
        // Only hex data continues; a quoted text needs its closing quote on the same line. With
        // "hex:01,\" followed by "  02", the joined data is "hex:01,02". NextLine also advances
        // the line number, so an error in the list is reported at the last line joined.
        if (StartsWithFolded(data, "HEX") && !data.empty() && data.back() == '\\') {
            // A long byte list goes on over lines that end in a backslash.
            joined = data;
            std::string_view next;
            while (!joined.empty() && joined.back() == '\\' && NextLine(next)) {
                joined.pop_back();
                joined += TrimmedLeft(next);
            }
            // The view is set only after the loop, since growing joined can move its characters.
            // joined must live until Data returns.
            data = joined;
        }
        key.SetValue(name, Data(data));
    }

    RegistryValue Data(std::string_view data) const
    {
        if (!data.empty() && data[0] == '"') {
            std::size_t pos = 0;
            std::string text = Quoted(data, pos);
            if (pos != data.size())
                Fail();
            // AppendValueData leaves the terminating NUL out of the quotes, so it is put back
            // here.
            text += '\0';
            return {REG_SZ, std::move(text)};
        }
        if (StartsWithFolded(data, "DWORD:")) {
            const std::uint32_t number = Number(data.substr(6));
            std::string bytes(4, '\0');
            // Lowest byte first, the reverse of the loop in AppendValueData.
            for (std::size_t i = 0; i < 4; ++i)
                bytes[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
            return {REG_DWORD, bytes};
        }
        if (StartsWithFolded(data, "HEX:"))
            return {REG_BINARY, Bytes(data.substr(4))};
        if (StartsWithFolded(data, "HEX(")) {
            const std::size_t close = data.find("):");
            if (close == std::string_view::npos)
                Fail();
            // For "hex(2):41,00" the mark is found at 5, so the type is "2" and the bytes start at
            // 7. "hex():" leaves no digits, and Number fails.
            return {Number(data.substr(4, close - 4)), Bytes(data.substr(close + 2))};
        }
        Fail();
    }

    // One to eight hex digits.
    std::uint32_t Number(std::string_view digits) const
    {
        if (digits.empty() || digits.size() > 8)
            Fail();
        // At most eight digits of four bits each fill the 32 bits, so the shift loses nothing.
        std::uint32_t number = 0;
        for (char c : digits) {
            const int digit = HexDigit(c);
            if (digit < 0)
                Fail();
            number = (number << 4) | static_cast<std::uint32_t>(digit);
        }
        return number;
    }

    // Bytes of one or two hex digits, separated by commas.
    std::string Bytes(std::string_view list) const
    {
        std::string bytes;
        // An empty list is valid and means no data, as AppendHexBytes writes it. Past this point
        // each item needs a digit, so a trailing comma fails.
        if (TrimmedLeft(list).empty())
            return bytes;
        bytes.reserve(list.size() / 3 + 1);
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = list.find(',', start);
            const std::string_view item =
                TrimmedRight(TrimmedLeft(list.substr(start, end == std::string_view::npos ? end : end - start)));
            if (item.empty() || item.size() > 2)
                Fail();
            bytes += static_cast<char>(Number(item));
            if (end == std::string_view::npos)
                return bytes;
            start = end + 1;
        }
    }

    std::string_view text_;
    std::string_view rootName_;
    std::size_t pos_ = 0;
    std::size_t lineNumber_ = 0;
};

} // namespace

std::string FormatHive(const HiveKey& hive, RegistryRoot root)
{
    std::string text(Header);
    text += LineEnd;
    text += LineEnd;
    std::string path = RegistryRootName(root);
    AppendKey(text, hive, path, true);

    // Depth first without recursion; each level remembers its path's length and next subkey.
    struct Level {
        const HiveKey* Key;
        std::size_t PathLength;
        std::map<std::string, std::unique_ptr<HiveKey>>::const_iterator Next;
    };
    std::vector<Level> levels{{&hive, path.size(), hive.Subkeys().begin()}};
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.Next == level.Key->Subkeys().end()) {
            levels.pop_back();
            continue;
        }
        // The child lives on the heap, so this reference survives the push below, while level may
        // not. That is why Next is advanced first and level isn't used after the push.
        const HiveKey& child = *level.Next->second;
        ++level.Next;
        // Cuts off what an earlier sibling's subtree added to the shared path.
        path.resize(level.PathLength);
        path += '\\';
        path += child.Name();
        AppendKey(text, child, path, false);
        levels.push_back({&child, path.size(), child.Subkeys().begin()});
    }
    return text;
}

// Only format errors become a result; other exceptions, such as a failed allocation, pass to the
// caller.
ParsedHive ParseHive(std::string_view text, RegistryRoot root)
{
    try {
        return {HiveParser(text, root).Parse(), 0};
    } catch (const HiveFormatError& error) {
        return {nullptr, error.Line};
    }
}

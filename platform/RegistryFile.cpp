// The registry store of a machine without a system registry: one REGEDIT4 file per root,
// which the system's registry editor can import. Every operation reads the file afresh;
// every change re-reads it under a lock and replaces it atomically.

#include "Registry.h"

#include "QtText.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <thread>

namespace {

// Upper case as the system compares names: ASCII and the Latin-1 letters.
char FoldChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
        return static_cast<char>(u - 0x20);
    return c;
}

std::string Folded(const std::string& name)
{
    std::string folded = name;
    for (char& c : folded)
        c = FoldChar(c);
    return folded;
}

struct HiveValue {
    std::string Name;
    std::string FoldedName;
    RegistryValue Value;
};

struct HiveKey {
    std::string Name;
    // In the order first written.
    std::vector<HiveValue> Values;
    // By folded name, which is also the order in the file.
    std::map<std::string, std::unique_ptr<HiveKey>> Subkeys;

    HiveKey* Find(const std::string& name) const
    {
        const auto found = Subkeys.find(Folded(name));
        return found == Subkeys.end() ? nullptr : found->second.get();
    }

    HiveKey& Child(const std::string& name)
    {
        std::unique_ptr<HiveKey>& child = Subkeys[Folded(name)];
        if (!child) {
            child = std::make_unique<HiveKey>();
            child->Name = name;
        }
        return *child;
    }

    // The index of the value, or the number of values when there is none.
    std::size_t ValueIndex(const std::string& name) const
    {
        const std::string folded = Folded(name);
        std::size_t index = 0;
        while (index < Values.size() && Values[index].FoldedName != folded)
            ++index;
        return index;
    }

    void SetValue(const std::string& name, const RegistryValue& value)
    {
        const std::size_t index = ValueIndex(name);
        if (index < Values.size())
            Values[index].Value = value;
        else
            Values.push_back({name, Folded(name), value});
    }
};

template <typename Key>
Key* FindKey(Key& root, const RegistryKeyPath& path)
{
    Key* key = &root;
    for (const std::string& name : path)
        if (!(key = key->Find(name)))
            return nullptr;
    return key;
}

HiveKey& MakeKey(HiveKey& root, const RegistryKeyPath& path)
{
    HiveKey* key = &root;
    for (const std::string& name : path)
        key = &key->Child(name);
    return *key;
}

// ---- Writing the file text ----

constexpr const char* Header = "REGEDIT4";
constexpr const char* LineEnd = "\r\n";

std::string Escaped(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size() + 2);
    for (char c : text) {
        if (c == '\\' || c == '"')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

const char HexDigits[] = "0123456789abcdef";

std::string HexNumber(std::uint32_t number, int minDigits)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), HexDigits[number & 0xF]);
        number >>= 4;
    } while (number != 0 || static_cast<int>(digits.size()) < minDigits);
    return digits;
}

std::string HexBytes(const std::string& bytes)
{
    std::string list;
    list.reserve(bytes.size() * 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            list += ',';
        const auto u = static_cast<unsigned char>(bytes[i]);
        list += HexDigits[u >> 4];
        list += HexDigits[u & 0xF];
    }
    return list;
}

// The quoted form holds printable ASCII only, so that the editor's import, which converts
// through the system's code page, gives back exactly these bytes, and stores one NUL after it.
bool HasPlainStringForm(const RegistryValue& value)
{
    if (value.Type != REG_SZ || value.Data.empty() || value.Data.back() != '\0')
        return false;
    for (std::size_t i = 0; i + 1 < value.Data.size(); ++i) {
        const auto u = static_cast<unsigned char>(value.Data[i]);
        if (u < 0x20 || u > 0x7E)
            return false;
    }
    return true;
}

std::string ValueData(const RegistryValue& value)
{
    if (HasPlainStringForm(value))
        return '"' + Escaped(value.Data.substr(0, value.Data.size() - 1)) + '"';
    if (value.Type == REG_DWORD && value.Data.size() == 4) {
        std::uint32_t number = 0;
        for (int i = 3; i >= 0; --i)
            number = (number << 8) | static_cast<unsigned char>(value.Data[static_cast<std::size_t>(i)]);
        return "dword:" + HexNumber(number, 8);
    }
    if (value.Type == REG_BINARY)
        return "hex:" + HexBytes(value.Data);
    return "hex(" + HexNumber(value.Type, 1) + "):" + HexBytes(value.Data);
}

void FormatKey(const HiveKey& key, const std::string& path, bool isRoot, std::string& text)
{
    if (!isRoot || !key.Values.empty()) {
        text += '[' + path + ']' + LineEnd;
        for (const HiveValue& value : key.Values) {
            text += value.Name.empty() ? std::string("@") : '"' + Escaped(value.Name) + '"';
            text += '=' + ValueData(value.Value) + LineEnd;
        }
        text += LineEnd;
    }
    for (const auto& [folded, child] : key.Subkeys)
        FormatKey(*child, path + '\\' + child->Name, false, text);
}

std::string FormatHive(const HiveKey& hive, RegistryRoot root)
{
    std::string text = std::string(Header) + LineEnd + LineEnd;
    FormatKey(hive, RegistryRootName(root), true, text);
    return text;
}

// ---- Reading the file text ----

struct HiveFormatError {
    std::size_t Line;
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string TrimmedRight(std::string text)
{
    while (!text.empty() && IsBlank(text.back()))
        text.pop_back();
    return text;
}

std::string TrimmedLeft(const std::string& text)
{
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    return text.substr(start);
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool StartsWithFolded(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && Folded(text.substr(0, prefix.size())) == Folded(prefix);
}

// One line of the file at a time; a format error names the line.
class HiveParser {
public:
    HiveParser(const std::string& text, RegistryRoot root) : root_(root)
    {
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            std::string line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines_.push_back(TrimmedRight(std::move(line)));
            start = end + 1;
        }
    }

    HiveKey Parse()
    {
        HiveKey hive;
        if (lines_.empty())
            return hive;
        if (lines_[0] != Header)
            Fail();
        HiveKey* key = nullptr;
        for (line_ = 1; line_ < lines_.size(); ++line_) {
            const std::string& line = lines_[line_];
            if (line.empty() || line[0] == ';')
                continue;
            if (line[0] == '[')
                key = &MakeKey(hive, KeyLine(line));
            else if (key && (line[0] == '@' || line[0] == '"'))
                ValueLine(*key);
            else
                Fail();
        }
        return hive;
    }

private:
    [[noreturn]] void Fail() const { throw HiveFormatError{line_ + 1}; }

    RegistryKeyPath KeyLine(const std::string& line) const
    {
        if (line.size() < 2 || line.back() != ']')
            Fail();
        const std::string inner = line.substr(1, line.size() - 2);
        const std::string rootName = RegistryRootName(root_);
        if (!StartsWithFolded(inner, rootName))
            Fail();
        RegistryKeyPath path;
        if (inner.size() == rootName.size())
            return path;
        if (inner[rootName.size()] != '\\')
            Fail();
        std::size_t start = rootName.size() + 1;
        for (;;) {
            const std::size_t end = inner.find('\\', start);
            std::string name = inner.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (name.empty())
                Fail();
            path.push_back(std::move(name));
            if (end == std::string::npos)
                return path;
            start = end + 1;
        }
    }

    // A quoted text from its opening quote at pos; pos ends after the closing quote.
    std::string Quoted(const std::string& line, std::size_t& pos) const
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
            if (c == '\\') {
                if (pos + 1 >= line.size() || (line[pos + 1] != '\\' && line[pos + 1] != '"'))
                    Fail();
                ++pos;
            }
            text += line[pos++];
        }
    }

    void SkipBlanks(const std::string& line, std::size_t& pos) const
    {
        while (pos < line.size() && IsBlank(line[pos]))
            ++pos;
    }

    void ValueLine(HiveKey& key)
    {
        std::string line = lines_[line_];
        std::size_t pos = 0;
        std::string name;
        if (line[0] == '@')
            pos = 1;
        else
            name = Quoted(line, pos);
        SkipBlanks(line, pos);
        if (pos >= line.size() || line[pos] != '=')
            Fail();
        ++pos;
        SkipBlanks(line, pos);
        std::string data = line.substr(pos);
        if (StartsWithFolded(data, "hex")) {
            // A long byte list goes on over lines that end in a backslash.
            while (!data.empty() && data.back() == '\\' && line_ + 1 < lines_.size()) {
                data.pop_back();
                data += TrimmedLeft(lines_[++line_]);
            }
        }
        key.SetValue(name, Data(data));
    }

    RegistryValue Data(const std::string& data) const
    {
        if (!data.empty() && data[0] == '"') {
            std::size_t pos = 0;
            std::string text = Quoted(data, pos);
            if (pos != data.size())
                Fail();
            return {REG_SZ, text + '\0'};
        }
        if (StartsWithFolded(data, "dword:")) {
            const std::uint32_t number = Number(data.substr(6));
            std::string bytes(4, '\0');
            for (std::size_t i = 0; i < 4; ++i)
                bytes[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
            return {REG_DWORD, bytes};
        }
        if (StartsWithFolded(data, "hex:"))
            return {REG_BINARY, Bytes(data.substr(4))};
        if (StartsWithFolded(data, "hex(")) {
            const std::size_t close = data.find("):");
            if (close == std::string::npos)
                Fail();
            return {Number(data.substr(4, close - 4)), Bytes(data.substr(close + 2))};
        }
        Fail();
    }

    // One to eight hex digits.
    std::uint32_t Number(const std::string& digits) const
    {
        if (digits.empty() || digits.size() > 8)
            Fail();
        std::uint32_t number = 0;
        for (char c : digits) {
            const int digit = HexValue(c);
            if (digit < 0)
                Fail();
            number = (number << 4) | static_cast<std::uint32_t>(digit);
        }
        return number;
    }

    // Bytes of one or two hex digits, separated by commas.
    std::string Bytes(const std::string& list) const
    {
        std::string bytes;
        if (TrimmedLeft(list).empty())
            return bytes;
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = list.find(',', start);
            const std::string item = TrimmedRight(
                TrimmedLeft(list.substr(start, end == std::string::npos ? std::string::npos : end - start)));
            if (item.empty() || item.size() > 2)
                Fail();
            bytes += static_cast<char>(Number(item));
            if (end == std::string::npos)
                return bytes;
            start = end + 1;
        }
    }

    RegistryRoot root_;
    std::vector<std::string> lines_;
    std::size_t line_ = 0;
};

// ---- The store ----

constexpr qint64 LockTimeoutMs = 10000;

class FileRegistryBackend final : public RegistryBackend {
public:
    explicit FileRegistryBackend(std::string folder) : folder_(std::move(folder)) {}

    bool KeyExists(RegistryRoot root, const RegistryKeyPath& key) override
    {
        const HiveKey hive = Load(root);
        return FindKey(hive, key) != nullptr;
    }

    void CreateKey(RegistryRoot root, const RegistryKeyPath& key) override
    {
        Change(root, [&](HiveKey& hive) {
            MakeKey(hive, key);
            return true;
        });
    }

    std::optional<RegistryValue> ReadValue(RegistryRoot root, const RegistryKeyPath& key,
                                           const std::string& name) override
    {
        const HiveKey hive = Load(root);
        const HiveKey* found = FindKey(hive, key);
        if (!found)
            return std::nullopt;
        const std::size_t index = found->ValueIndex(name);
        if (index == found->Values.size())
            return std::nullopt;
        return found->Values[index].Value;
    }

    bool WriteValue(RegistryRoot root, const RegistryKeyPath& key, const std::string& name,
                    const RegistryValue& value) override
    {
        return Change(root, [&](HiveKey& hive) {
            HiveKey* found = FindKey(hive, key);
            if (!found)
                return false;
            found->SetValue(name, value);
            return true;
        });
    }

private:
    std::string HivePath(RegistryRoot root) const
    {
        return folder_ + "/" + RegistryRootName(root) + ".reg";
    }

    // The file's bytes, or nothing when there is no file.
    static std::optional<std::string> ReadText(const std::string& path)
    {
        QFile file(ToQPath(path));
        if (!file.exists())
            return std::nullopt;
        if (!file.open(QIODevice::ReadOnly))
            throw ERegistryException("Cannot read the registry file " + path + ": " + FromQString(file.errorString()));
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw ERegistryException("Cannot read the registry file " + path + ": " + FromQString(file.errorString()));
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }

    static std::optional<HiveKey> Parsed(const std::string& text, RegistryRoot root, std::size_t& errorLine)
    {
        try {
            return HiveParser(text, root).Parse();
        } catch (const HiveFormatError& error) {
            errorLine = error.Line;
            return std::nullopt;
        }
    }

    static std::string DamagedText(const std::string& path, std::size_t line)
    {
        return "The registry file " + path + " is damaged at line " + std::to_string(line);
    }

    HiveKey Load(RegistryRoot root) const
    {
        const std::string path = HivePath(root);
        const std::optional<std::string> text = ReadText(path);
        if (!text)
            return {};
        std::size_t errorLine = 0;
        std::optional<HiveKey> hive = Parsed(*text, root, errorLine);
        if (!hive)
            throw ERegistryException(DamagedText(path, errorLine));
        return std::move(*hive);
    }

    // Applies the change to the file as it is under the lock; a change that reports false
    // writes nothing. A damaged file is kept under a new name before a new one replaces it.
    bool Change(RegistryRoot root, const std::function<bool(HiveKey&)>& change)
    {
        const std::string path = HivePath(root);
        if (!QDir().mkpath(ToQPath(folder_)))
            throw ERegistryException("Cannot create the registry folder " + folder_);
        QLockFile lock(ToQPath(path + ".lock"));
        Lock(lock, path);

        const std::optional<std::string> old = ReadText(path);
        std::size_t errorLine = 0;
        std::optional<HiveKey> hive;
        if (old)
            hive = Parsed(*old, root, errorLine);
        const bool damaged = old && !hive;
        if (!hive)
            hive.emplace();
        if (!change(*hive))
            return false;
        const std::string text = FormatHive(*hive, root);
        if (!damaged && old && text == *old)
            return true;
        if (damaged)
            KeepDamaged(path, errorLine);
        Save(path, text);
        return true;
    }

    static void Lock(QLockFile& lock, const std::string& path)
    {
        QElapsedTimer timer;
        timer.start();
        // Short polls: the lock's own waiting backs off to seconds.
        while (!lock.tryLock(0)) {
            if (lock.error() != QLockFile::LockFailedError)
                throw ERegistryException("Cannot lock the registry file " + path);
            if (timer.elapsed() > LockTimeoutMs)
                throw ERegistryException("The registry file " + path + " is locked by another program");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    static void KeepDamaged(const std::string& path, std::size_t errorLine)
    {
        const std::string stem =
            path + ".broken-" + FromQString(QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss"));
        std::string aside = stem;
        for (int n = 2; QFile::exists(ToQPath(aside)); ++n)
            aside = stem + "-" + std::to_string(n);
        // A copy, not a move, so that readers never find the file missing.
        if (!QFile::copy(ToQPath(path), ToQPath(aside)))
            throw ERegistryException(DamagedText(path, errorLine) + " and cannot be kept as " + aside);
    }

    static void Save(const std::string& path, const std::string& text)
    {
        QSaveFile file(ToQPath(path));
        if (!file.open(QIODevice::WriteOnly)
            || file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())
            || !file.commit())
            throw ERegistryException("Cannot write the registry file " + path + ": " + FromQString(file.errorString()));
    }

    std::string folder_;
};

std::string RegistryFolder()
{
    if (const char* folder = std::getenv("LUMISTREL_REGISTRY"); folder && *folder)
        return folder;
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        config = xdg;
    } else {
        const char* home = std::getenv("HOME");
        config = (home && *home ? std::string(home) : FromQPath(QDir::homePath())) + "/.config";
    }
    return config + "/Orvik/registry";
}

} // namespace

std::unique_ptr<RegistryBackend> MakeSystemRegistryBackend()
{
    return std::make_unique<FileRegistryBackend>(RegistryFolder());
}

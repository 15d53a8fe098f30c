#include "GraFile.h"

#include "Grid.h"
#include "NumberFormat.h"

#include "graph/graC.h"
#include "platform/Exceptions.h"
#include "platform/NumberText.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace {

constexpr Extended PointLimit = 1E490L;

// Lines are read only while the file lasts; the end of the file ends the import quietly.
class GraLines {
public:
    explicit GraLines(TextFileReader& file) : file_(file) {}

    // False at the end of the file; otherwise Line() is the line read.
    bool Next()
    {
        if (file_.Eof())
            return false;
        line_ = file_.ReadLine();
        return true;
    }
    bool Skip(Int64 count)
    {
        for (Int64 i = 0; i < count; ++i)
            if (!Next())
                return false;
        return true;
    }
    // The last line read.
    const std::string& Line() const { return line_; }

private:
    TextFileReader& file_;
    std::string line_;
};

bool IsTrimmed(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsTrimmed(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsTrimmed(text.back()))
        text.remove_suffix(1);
    return text;
}

// A point value: what Val accepts up to 1E490.
bool PointValue(std::string_view text, Extended& value)
{
    return Val(text, value) == 0 && !(value > PointLimit);
}

// X text up to the first blank, Y text after it, both trimmed.
bool ParsePoint(const std::string& line, Extended& x, Extended& y)
{
    const std::string_view trimmed = Trim(line);
    const std::size_t blank = trimmed.find(' ');
    const std::string_view xText = blank == std::string_view::npos ? std::string_view() : Trim(trimmed.substr(0, blank));
    const std::string_view yText = blank == std::string_view::npos ? trimmed : Trim(trimmed.substr(blank + 1));
    return PointValue(xText, x) && PointValue(yText, y);
}

// The rows the import has appended, found by the value Val reads back from their X cell: the
// first row whose X cell reads exactly as X is the one a point merges into. An open-addressing
// table of the values' bits: Val gives no NaN and only canonical encodings, so equal values
// have equal bits, once -0 is taken as +0.
class RowsByX {
public:
    int Find(Extended x) const
    {
        if (slots_.empty())
            return 0;
        const Key key = KeyOf(x);
        for (std::size_t i = Hash(key) & mask_;; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (slot.row == 0)
                return 0;
            if (slot.key == key)
                return slot.row;
        }
    }

    void Add(int row)
    {
        Extended value;
        if (!sgrid.CellValAccepts(1, row, value))
            return;
        if (2 * (used_ + 1) > slots_.size())
            Grow();
        Insert(KeyOf(value), row);
    }

private:
    struct Key {
        std::uint64_t significand = 0;
        std::uint16_t signAndExponent = 0;
        bool operator==(const Key&) const = default;
    };
    struct Slot {
        Key key;
        int row = 0; // 0: free
    };

    static Key KeyOf(Extended value)
    {
        Key key;
        if (value == 0)
            return key;
        unsigned char bytes[10];
        std::memcpy(bytes, &value, sizeof bytes);
        std::memcpy(&key.significand, bytes, 8);
        std::memcpy(&key.signAndExponent, bytes + 8, 2);
        return key;
    }

    // The significand of a short decimal has its low bits clear: mix every bit into all.
    static std::size_t Hash(const Key& key)
    {
        std::uint64_t h = key.significand ^ (std::uint64_t(key.signAndExponent) * 0x9E3779B97F4A7C15ULL);
        h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ULL;
        h = (h ^ (h >> 27)) * 0x94D049BB133111EBULL;
        return static_cast<std::size_t>(h ^ (h >> 31));
    }

    // An earlier row with the same value stays the one found.
    void Insert(const Key& key, int row)
    {
        for (std::size_t i = Hash(key) & mask_;; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (slot.row == 0) {
                slot = Slot{key, row};
                ++used_;
                return;
            }
            if (slot.key == key)
                return;
        }
    }

    void Grow()
    {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
        mask_ = slots_.size() - 1;
        used_ = 0;
        for (const Slot& slot : old)
            if (slot.row != 0)
                Insert(slot.key, slot.row);
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
};

Integer GraphTypeFromOldCode(Integer oldCode, Integer fitType)
{
    switch (oldCode) {
    case 1: return gtLine;
    case 2: return gtBar;
    case 4: return gtOnlyPoints;
    case 5: return gtBarAndLine;
    default: return static_cast<Integer>(Int64(fitType) + 16);
    }
}

// Grid count from the file's count of grid lines per label division; a product above 40 or
// beyond the Integer range gives the label-division count.
Integer GridCount(Integer perDivision, Integer labelDivisions)
{
    const Int64 product = Int64(perDivision) * labelDivisions;
    if (product > 40 || product < std::numeric_limits<Integer>::min())
        return labelDivisions;
    return static_cast<Integer>(product);
}

// Grid lines per label division as written: at least 1. The quotient is taken in 64 bits,
// so the lowest Integer divided by -1 is no trap.
Int64 GridLinesPerDivision(Integer gridCount, Integer labelDivisions)
{
    if (labelDivisions == 0)
        throw EDivByZero();
    return std::max<Int64>(1, Int64(gridCount) / labelDivisions);
}

// Returns false when the file ends; Rows counts the rows appended so far.
bool ReadPoints(GraLines& lines, Integer count, int set, int& rows, RowsByX& rowsByX)
{
    GridChangeNotice notice;
    for (Integer i = 0; i < count; ++i) {
        if (!lines.Next())
            return false;
        while (rows > sgrid.RowCount() - 5)
            AddGridRows(10);
        Extended x, y;
        if (!ParsePoint(lines.Line(), x, y))
            continue;
        int row = rowsByX.Find(x);
        if (row == 0) {
            row = ++rows;
            sgrid.SetCellText(1, row, FormatCellNumber(x, 12));
            rowsByX.Add(row);
        }
        sgrid.SetCellText(set + 1, row, FormatCellNumber(y, 12));
    }
    return true;
}

// Reads one block of the first four as data set Set; false when the file ends.
bool ReadDataSetBlock(GraLines& lines, int set, int& rows, RowsByX& rowsByX)
{
    if (!lines.Next())
        return false;
    const Integer count = StrToInt(lines.Line());
    if (!lines.Skip(1))
        return false;
    if (count > 0 && !ReadPoints(lines, count, set, rows, rowsByX))
        return false;
    if (!lines.Skip(2) || !lines.Next())
        return false;
    const Integer oldCode = StrToInt(lines.Line());
    if (!lines.Skip(1) || !lines.Next())
        return false;
    StrToInt(lines.Line());
    if (!lines.Next())
        return false;
    FitType = StrToInt(lines.Line());
    GraphType[set] = GraphTypeFromOldCode(oldCode, FitType);
    return lines.Skip(9);
}

bool SkipDataSetBlock(GraLines& lines)
{
    if (!lines.Next())
        return false;
    const Int64 rest = Int64(StrToInt(lines.Line())) + 15;
    if (!lines.Skip(1))
        return false;
    return rest <= 0 || lines.Skip(rest);
}

// At the end of the file the last line read serves for every scale that follows.
void ReadScaleLine(GraLines& lines, TEdit& box, Extended& value)
{
    lines.Next();
    std::string text = lines.Line();
    value = StrToFloat(text);
    if (text.size() > 7)
        text = FormatNumber(value, 12);
    box.SetText(std::move(text));
}

bool ReadGridLines(GraLines& lines, Integer& labelDivisions, Integer& gridCount, TEdit& box)
{
    if (!lines.Next())
        return false;
    labelDivisions = StrToInt(lines.Line());
    if (!lines.Next())
        return false;
    gridCount = GridCount(StrToInt(lines.Line()), labelDivisions);
    box.SetText(IntToStr(gridCount));
    return true;
}

bool ReadTitle(GraLines& lines, Int64 skipped, std::string& title)
{
    if (!lines.Skip(skipped) || !lines.Next())
        return false;
    title = lines.Line();
    return true;
}

void ReadGra(TextFileReader& file)
{
    GraLines lines(file);
    if (!lines.Next())
        return;
    const Integer sets = StrToInt(lines.Line());
    if (sets < 1 || sets > 21)
        return;
    int rows = 0;
    RowsByX rowsByX;
    const int loaded = std::min(sets, 4);
    for (int k = 1; k <= loaded; ++k)
        if (!ReadDataSetBlock(lines, k, rows, rowsByX))
            return;
    for (int k = loaded + 1; k <= sets; ++k)
        if (!SkipDataSetBlock(lines))
            return;
    NumRows = rows;

    ReadScaleLine(lines, SettingsBoxes.Edit5, Xmax);
    ReadScaleLine(lines, SettingsBoxes.Edit7, Xmin);
    ReadScaleLine(lines, SettingsBoxes.Edit4, Ymax);
    ReadScaleLine(lines, SettingsBoxes.Edit6, Ymin);
    if (!lines.Skip(10))
        return;
    if (!ReadGridLines(lines, XLabelDivisions, XGridCount, SettingsBoxes.Edit9))
        return;
    if (!ReadGridLines(lines, YLabelDivisions, YGridCount, SettingsBoxes.Edit8))
        return;
    if (!ReadTitle(lines, 6, MainTitle) || !ReadTitle(lines, 2, XAxisTitle) || !ReadTitle(lines, 2, YAxisTitle))
        return;
    CurrentDataSet = 1;
}

} // namespace

void SaveGraFile(const std::string& FileName)
{
    TextFileWriter file(FileName);
    const int rows = std::min(NumRows, sgrid.RowCount() - 1);
    const std::string pointCount = IntToStr(Int64(NumRows) + 5);
    file.WriteLine("4");
    for (int i = 1; i <= 4; ++i) {
        file.WriteLine(pointCount);
        file.WriteLine(IntToStr(i));
        int skipped = 0;
        for (int r = 1; r <= rows; ++r) {
            const std::string_view y = sgrid.CellText(i + 1, r);
            if (y.empty())
                ++skipped;
            else
                file.WriteLine(sgrid.Cells(1, r) + " " + std::string(y));
        }
        for (int f = 0; f < skipped + 5; ++f)
            file.WriteLine(GraFillerPoint);
        const bool fit = GraphType[i] > gtOnlyPoints;
        file.WriteLine("0");
        file.WriteLine("0");
        file.WriteLine(IntToStr(GraphTypeToOldCode(GraphType[i])));
        file.WriteLine("");
        file.WriteLine(fit ? "0" : "1");
        file.WriteLine(fit ? IntToStr(Int64(GraphType[i]) - 16) : "0");
        for (int a = 0; a < 7; ++a)
            file.WriteLine("0");
        file.WriteLine("4");
        file.WriteLine("6");
    }
    file.WriteLine(SettingsBoxes.Edit5.Text());
    file.WriteLine(SettingsBoxes.Edit7.Text());
    file.WriteLine(SettingsBoxes.Edit4.Text());
    file.WriteLine(SettingsBoxes.Edit6.Text());
    for (const char* fixed : {"0", "0", "1", "1", "0", "0", "1", "1"})
        file.WriteLine(fixed);
    file.WriteLine(pointCount);
    file.WriteLine("1");
    file.WriteLine(IntToStr(XLabelDivisions));
    file.WriteLine(IntToStr(GridLinesPerDivision(XGridCount, XLabelDivisions)));
    file.WriteLine(IntToStr(YLabelDivisions));
    file.WriteLine(IntToStr(GridLinesPerDivision(YGridCount, YLabelDivisions)));
    file.WriteLine(IntToStr(XLabelDivisions));
    file.WriteLine(IntToStr(YLabelDivisions));
    for (const char* fixed : {"1", "0", "0", "0"})
        file.WriteLine(fixed);
    file.WriteLine(MainTitle);
    file.WriteLine("");
    file.WriteLine("");
    file.WriteLine(XAxisTitle);
    file.WriteLine("");
    file.WriteLine("");
    file.WriteLine(YAxisTitle);
    file.WriteLine("");
    file.WriteLine("");
    file.Commit();
}

void LoadGraFile(const std::string& FileName)
{
    TextFileReader file(FileName);
    ClearDataGrid();
    GraphType.Fill(gtLine);
    ReadGra(file);
}

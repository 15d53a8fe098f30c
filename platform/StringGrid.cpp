/*
 * Keeps a grid's cell texts beside the numbers read from them, and sorts, moves and resizes its
 * rows. A new text in a data column clears its readings; a later request looks at the kept state
 * first and parses the text only when that gives no answer. Long texts are held by index, and each
 * index must belong to one cell at a time, which moves and sorts preserve. SetCellText,
 * NumberRows, moves and sorts do not notify, so their caller calls Changed when done.
 */
#include "StringGrid.h"

#include "Exceptions.h"
#include "NumberText.h"
#include "Parts.h"

#include <algorithm>
#include <cstring>

namespace {

using Key = unsigned __int128;

// Byte 0 is the lowest and 15 the highest: for the key 0x1234, index 0 gives 0x34 and index 1
// gives 0x12.
unsigned ByteOf(Key key, int index)
{
    return static_cast<unsigned>(key >> (8 * index)) & 0xFF;
}

// Sorts distinct keys in place, byte Index and those below it deciding: a radix sort from the
// most significant byte down, whose buckets each sort on by the next byte. As the keys are
// distinct, their order is the one std::sort gives.
void SortDistinctKeys(Key* begin, Key* end, int index)
{
    constexpr std::size_t SmallRange = 64;
    for (;;) {
        const auto count = static_cast<std::size_t>(end - begin);
        if (count <= SmallRange || index < 0) {
            std::sort(begin, end);
            return;
        }
        std::size_t counts[256] = {};
        for (const Key* key = begin; key != end; ++key)
            ++counts[ByteOf(*key, index)];
        // All keys share this byte, so it cannot order them; the next lower byte is tried without
        // moving a key or recursing.
        if (counts[ByteOf(*begin, index)] == count) {
            --index;
            continue;
        }
        Key* heads[256];
        Key* tails[256];
        Key* next = begin;
        for (int b = 0; b < 256; ++b) {
            heads[b] = next;
            next += counts[b];
            tails[b] = next;
        }
        // Bucket b is filled by cycles: the key at its head is swapped into the head of the bucket
        // it belongs to until one for b turns up. Each swap puts a key in its final bucket, so no
        // second array is needed.
        for (int b = 0; b < 256; ++b)
            while (heads[b] != tails[b]) {
                Key moving = *heads[b];
                for (unsigned d = ByteOf(moving, index); d != static_cast<unsigned>(b); d = ByteOf(moving, index))
                    std::swap(moving, *heads[d]++);
                *heads[b]++ = moving;
            }
        Key* bucket = begin;
        for (int b = 0; b < 256; ++b) {
            Key* const bucketEnd = bucket + counts[b];
            if (counts[b] > 1)
                SortDistinctKeys(bucket, bucketEnd, index - 1);
            bucket = bucketEnd;
        }
        return;
    }
}

} // namespace

TStringGrid::TStringGrid()
{
    colWidths_.fill(defaultColWidth_);
    SetRowCount(5);
}

void TStringGrid::SetRowCount(int count)
{
    // Row 0 is fixed and the current row is at least 1, so two rows is the least: a count of 0
    // gives 2.
    const auto rows = static_cast<std::size_t>(std::max(count, 2));
    // Long texts of the dropped rows are released before the slots with their indexes are cut off;
    // afterwards nothing could find their table entries.
    for (std::size_t r = rows; r < heads_.size(); ++r)
        for (int c = 1; c < ColCount; ++c)
            ReleaseText(cells_[c][r].text);
    otherHeads_.erase(otherHeads_.lower_bound(static_cast<int>(rows)), otherHeads_.end());
    heads_.resize(rows, NoHead);
    for (int c = 1; c < ColCount; ++c) {
        cells_[c].resize(rows, DataCell{{{}, 0}, {{}, 0}});
    }
    row_ = std::min(row_, RowCount() - 1);
    Changed();
}

std::string_view TStringGrid::SlotText(const TextSlot& slot) const
{
    if (slot.length != LongText)
        return {slot.chars, slot.length};
    std::uint32_t index;
    std::memcpy(&index, slot.chars, sizeof index);
    return longTexts_[index];
}

std::string_view TStringGrid::CellText(int col, int row) const
{
    if (col > 0)
        return SlotText(cells_[col][row].text);
    switch (heads_[row]) {
    // The number is written to one shared string, so two such views cannot be held together, nor
    // be made from several threads.
    case NumberHead: numberHead_ = IntToStr(row); return numberHead_;
    case OtherHead: return otherHeads_.find(row)->second;
    default: return {};
    }
}

void TStringGrid::ReleaseText(TextSlot& slot)
{
    if (slot.length == LongText) {
        std::uint32_t index;
        std::memcpy(&index, slot.chars, sizeof index);
        // The swap gives up the string's memory, which clear() may keep; the emptied entry stays
        // so that the other indexes remain valid.
        std::string().swap(longTexts_[index]);
        freeLongTexts_.push_back(index);
    }
    slot.length = 0;
}

void TStringGrid::StoreText(TextSlot& slot, std::string_view text)
{
    if (text.size() < LongText && text.size() <= sizeof slot.chars) {
        ReleaseText(slot);
        if (!text.empty())
            std::memcpy(slot.chars, text.data(), text.size());
        slot.length = static_cast<std::uint8_t>(text.size());
        return;
    }
    if (slot.length == LongText) {
        std::uint32_t index;
        std::memcpy(&index, slot.chars, sizeof index);
        longTexts_[index].assign(text);
        return;
    }
    std::uint32_t index;
    if (freeLongTexts_.empty()) {
        index = static_cast<std::uint32_t>(longTexts_.size());
        longTexts_.emplace_back(text);
    } else {
        index = freeLongTexts_.back();
        freeLongTexts_.pop_back();
        longTexts_[index].assign(text);
    }
    std::memcpy(slot.chars, &index, sizeof index);
    slot.length = LongText;
}

void TStringGrid::SetOtherCellText(int col, int row, std::string_view text)
{
    if (col > 0) {
        DataCell& cell = cells_[col][row];
        StoreText(cell.text, text);
        cell.reading.states = 0;
        return;
    }
    // Erased first because emplace would not replace an older text of this row. In row 7 the text
    // "7" is kept as NumberHead, while "07" goes to the map.
    otherHeads_.erase(row);
    if (text.empty())
        heads_[row] = NoHead;
    else if (row > 0 && text == IntToStr(row))
        heads_[row] = NumberHead;
    else {
        heads_[row] = OtherHead;
        otherHeads_.emplace(row, text);
    }
}

void TStringGrid::NumberRows(int first, int last)
{
    first = std::max(first, 1);
    if (first > last)
        return;
    otherHeads_.erase(otherHeads_.lower_bound(first), otherHeads_.upper_bound(last));
    std::fill(heads_.begin() + first, heads_.begin() + last + 1, NumberHead);
}

void TStringGrid::SetCells(int col, int row, std::string_view text)
{
    SetCellText(col, row, text);
    Changed();
}

TStringGrid::Row_ TStringGrid::RowData(int row) const
{
    Row_ cells;
    for (int c = 0; c < ColCount; ++c)
        cells[c] = CellText(c, row);
    return cells;
}

void TStringGrid::MoveRowData(int from, int to)
{
    // Without this return the row's own long texts would be released before the copy.
    if (from == to)
        return;
    for (int c = 1; c < ColCount; ++c) {
        DataCell& source = cells_[c][from];
        DataCell& target = cells_[c][to];
        ReleaseText(target.text);
        target = source;
        // The length is set directly: ReleaseText would free the table entry whose index the
        // target has just taken over.
        source.text.length = 0;
        source.reading.states = 0;
    }
}

std::size_t TStringGrid::SortKeyRoom(std::size_t count)
{
    // A row needs 4 bytes for its place and 27 for its cell, more than the 16 of its key: 100 rows
    // take 3100 bytes, rounded up to 194 keys.
    const std::size_t bytes = count * (sizeof(std::uint32_t) + sizeof(DataCell));
    return std::max(count, (bytes + sizeof(Key) - 1) / sizeof(Key));
}

void TStringGrid::SortRowsByKeys(int first, std::vector<unsigned __int128>& keys)
{
    // Index 15 is the top byte, so the high bits decide first; the row number in the low 32 bits
    // settles ties and keeps equal rows in their former order.
    SortDistinctKeys(keys.data(), keys.data() + keys.size(), sizeof(Key) - 1);
    const std::size_t count = keys.size();
    keys.reserve(SortKeyRoom(count));
    // The keys' storage ends with the new place of each row, and before it takes the cells of
    // one column at a time in their new order: each cell is read in turn and written to its
    // place, whose write the processor need not wait for. Each row has a place of its own, so
    // the parts of the rows move side by side.
    constexpr int LeastRowsPerPart = 65536;
    const int rows = static_cast<int>(count);
    auto* const storage = reinterpret_cast<unsigned char*>(keys.data());
    // The places start after 27 bytes a row, beyond the 16 a row that the sorted keys fill, so
    // writing them leaves the keys readable.
    unsigned char* const places = storage + count * sizeof(DataCell);
    const auto firstRow = static_cast<std::uint32_t>(first);
    ForEachPart(0, rows, LeastRowsPerPart, [&keys, places, firstRow](int from, int to) {
        for (int i = from; i < to; ++i) {
            const auto place = static_cast<std::uint32_t>(i);
            // The old row is the index and the new one the value. With first 1 and the sorted rows
            // 3, 1, 2, places becomes 1, 2, 0, and old row 3 lands in row 1.
            const std::size_t row = static_cast<std::uint32_t>(keys[static_cast<std::size_t>(i)]) - firstRow;
            std::memcpy(places + row * sizeof place, &place, sizeof place);
        }
    });
    auto* const moved = reinterpret_cast<DataCell*>(storage);
    for (int c = 1; c < ColCount; ++c) {
        DataCell* const column = cells_[c].data() + first;
        ForEachPart(0, rows, LeastRowsPerPart, [column, moved, places](int from, int to) {
            for (int row = from; row < to; ++row) {
                std::uint32_t place;
                std::memcpy(&place, places + static_cast<std::size_t>(row) * sizeof place, sizeof place);
                // The slot moves with its long-text index and its readings; as each place is used
                // once, no index is lost or doubled.
                moved[place] = column[row];
            }
        });
        ForEachPart(0, rows, LeastRowsPerPart,
                    [column, moved](int from, int to) { std::copy(moved + from, moved + to, column + from); });
    }
    keys.clear();
}

void TStringGrid::SetCol(int col)
{
    col_ = std::clamp(col, 1, ColCount - 1);
    Changed();
}

void TStringGrid::SetRow(int row)
{
    row_ = std::clamp(row, 1, RowCount() - 1);
    Changed();
}

void TStringGrid::SetColWidths(int col, int width)
{
    colWidths_[col] = width;
    Changed();
}

void TStringGrid::Changed() const
{
    if (OnChange)
        OnChange();
}

bool TStringGrid::ReadVal(int col, int row, Extended& value) const
{
    if (col == 0)
        return ValAccepts(CellText(col, row), value);
    Reading& reading = ReadingOf(col, row);
    if (const std::optional<bool> kept = KeptReading(reading, ValShift, value))
        return *kept;
    Extended read;
    bool strToFloatAlike = false;
    if (!ValAccepts(CellText(col, row), read, strToFloatAlike)) {
        reading.states |= Refused << ValShift;
        return false;
    }
    KeepAccepted(reading, ValShift, FloatShift, read);
    // Where StrToFloat would read the same, its reading is made with Val's.
    if (strToFloatAlike) {
        ForgetFloatReadingsUnlessSeparatorIs(DecimalSeparator());
        if (((reading.states >> FloatShift) & 3) == NotRead)
            reading.states |= Accepted << FloatShift;
    }
    value = read;
    return true;
}

// What the reader made of the text when it has read it: accepted, with its value, or refused.
std::optional<bool> TStringGrid::KeptReading(const Reading& reading, std::uint8_t shift, Extended& value)
{
    // States 6 is binary 0110: shift 0 gives 2, Refused, for Val and shift 2 gives 1, Accepted,
    // for StrToFloat. An empty result means not read yet, unlike false, a known refusal.
    const auto state = static_cast<ReadingState>((reading.states >> shift) & 3);
    if (state == NotRead)
        return std::nullopt;
    if (state == Accepted)
        std::memcpy(&value, reading.value, sizeof reading.value);
    return state == Accepted;
}

// The value is held once for both readers: a reading that would differ from the other
// reader's is not kept, and is made anew at each need.
void TStringGrid::KeepAccepted(Reading& reading, std::uint8_t shift, std::uint8_t otherShift, Extended value)
{
    const bool otherAccepted = ((reading.states >> otherShift) & 3) == Accepted;
    if (!otherAccepted)
        std::memcpy(reading.value, &value, sizeof reading.value);
    if (!otherAccepted || std::memcmp(reading.value, &value, sizeof reading.value) == 0)
        reading.states |= static_cast<std::uint8_t>(Accepted << shift);
}

void TStringGrid::ForgetFloatReadingsUnlessSeparatorIs(char separator) const
{
    if (separator == floatSeparator_)
        return;
    // Only bits 2-3 are cleared, so Val's readings survive. The value bytes may stay, as they are
    // used only under an Accepted state.
    for (auto& column : cells_)
        for (DataCell& cell : column)
            cell.reading.states &= static_cast<std::uint8_t>(~FloatBits);
    floatSeparator_ = separator;
}

bool TStringGrid::ReadTryStrToFloat(int col, int row, Extended& value) const
{
    if (col == 0)
        return TryStrToFloat(CellText(col, row), value);
    // Has to come before the kept reading is asked for, or one made under the former separator
    // would be returned.
    ForgetFloatReadingsUnlessSeparatorIs(DecimalSeparator());
    Reading& reading = ReadingOf(col, row);
    if (const std::optional<bool> kept = KeptReading(reading, FloatShift, value))
        return *kept;
    Extended read;
    if (!TryStrToFloat(CellText(col, row), read)) {
        reading.states |= Refused << FloatShift;
        return false;
    }
    KeepAccepted(reading, FloatShift, ValShift, read);
    value = read;
    return true;
}

void TStringGrid::ReadValOfRows(int first, int last) const
{
    // Fewer rows a part would cost more in starting a thread than they save.
    constexpr int LeastRowsPerPart = 16384;
    first = std::max(first, 1);
    last = std::min(last, RowCount() - 1);
    if (last - first + 1 < 2 * LeastRowsPerPart)
        return;
    // Every part reads the separator; none may change it under the others.
    ForgetFloatReadingsUnlessSeparatorIs(DecimalSeparator());
    // Parts share no cell, since each has its own rows. Column 0 is left out, as its reading
    // writes the shared numberHead_. The value itself is dropped; the reading kept in the cell is
    // what counts.
    ForEachPart(first, last + 1, LeastRowsPerPart, [this](int from, int to) {
        Extended value;
        for (int c = 1; c < ColCount; ++c)
            for (int r = from; r < to; ++r)
                CellValAccepts(c, r, value);
    });
}

Extended TStringGrid::ReadStrToFloat(int col, int row) const
{
    Extended value;
    // A refused text is passed to StrToFloat itself, which raises its own error.
    if (!ReadTryStrToFloat(col, row, value))
        return StrToFloat(CellText(col, row));
    return value;
}

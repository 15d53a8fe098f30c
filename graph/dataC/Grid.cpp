#include "Grid.h"

#include "graph/graC.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

TStringGrid sgrid;

namespace {

const char* const HeaderTexts[TStringGrid::ColCount] = {
    "ID", "         X", "     Y1-Blue", "     Y2-Red", "    Y3-Green", "    Y4-Black",
};

} // namespace

void InitDataGrid()
{
    sgrid.SetRowCount(41);
    sgrid.SetColWidths(0, 30);
    for (int c = 0; c < TStringGrid::ColCount; ++c)
        sgrid.SetCellText(c, 0, HeaderTexts[c]);
    sgrid.NumberRows(1, sgrid.RowCount() - 1);
    sgrid.Changed();
}

void AddGridRows(int count)
{
    const int oldCount = sgrid.RowCount();
    sgrid.SetRowCount(oldCount + count);
    sgrid.NumberRows(oldCount, sgrid.RowCount() - 1);
    sgrid.Changed();
}

void CompactGrid()
{
    const int last = sgrid.RowCount() - 1;
    sgrid.ReadValOfRows(1, last);
    int kept = 0;
    for (int r = 1; r <= last; ++r) {
        bool hasX = false;
        bool hasY = false;
        for (int c = 1; c < TStringGrid::ColCount; ++c) {
            if (!sgrid.CellValAccepts(c, r))
                sgrid.ClearCell(c, r);
            else if (c == 1)
                hasX = true;
            else
                hasY = true;
        }
        if (hasX && hasY)
            sgrid.MoveRowData(r, ++kept);
    }
    NumRows = kept;
    for (int r = kept + 1; r <= last; ++r)
        for (int c = 1; c < TStringGrid::ColCount; ++c)
            sgrid.ClearCell(c, r);
    sgrid.SetCol(1);
    sgrid.SetRow(1);
    sgrid.Changed();
}

void ClearInvalidCells()
{
    sgrid.ReadValOfRows(1, sgrid.RowCount() - 1);
    for (int r = 1; r < sgrid.RowCount(); ++r)
        for (int c = 1; c < TStringGrid::ColCount; ++c)
            if (!sgrid.CellEmpty(c, r) && !sgrid.CellValAccepts(c, r))
                sgrid.ClearCell(c, r);
    sgrid.Changed();
}

namespace {

// The order of an X and its row as one unsigned number: the Extended's bits made to order as
// the values do (a finite value; -0 taken as +0), the row below them for equal values.
unsigned __int128 SortKey(Extended x, int row)
{
    static_assert(std::numeric_limits<Extended>::digits == 64, "80-bit Extended");
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    if (x != 0) {
        unsigned char bytes[10];
        std::memcpy(bytes, &x, sizeof bytes);
        std::memcpy(&significand, bytes, 8);
        std::memcpy(&signAndExponent, bytes + 8, 2);
    }
    if (signAndExponent & 0x8000) {
        signAndExponent = static_cast<std::uint16_t>(~signAndExponent);
        significand = ~significand;
    } else {
        signAndExponent |= 0x8000;
    }
    return (static_cast<unsigned __int128>(signAndExponent) << 96) | (static_cast<unsigned __int128>(significand) << 32)
           | static_cast<std::uint32_t>(row);
}

} // namespace

void SortGridByX()
{
    const int count = std::min(NumRows, sgrid.RowCount() - 1);
    if (count < 2)
        return;
    std::vector<unsigned __int128> keys;
    keys.reserve(TStringGrid::SortKeyRoom(static_cast<std::size_t>(count)));
    for (int r = 1; r <= count; ++r)
        keys.push_back(SortKey(sgrid.CellStrToFloat(1, r), r));
    if (std::is_sorted(keys.begin(), keys.end()))
        return;
    // Rows with equal X keep their order, as the exchange sort leaves them: the row number
    // decides between equal values. Only the data columns move: the row numbers of column 0
    // stay.
    sgrid.SortRowsByKeys(1, keys);
    sgrid.Changed();
}

void ClearDataGrid()
{
    for (int r = 1; r < sgrid.RowCount(); ++r)
        for (int c = 1; c < TStringGrid::ColCount; ++c)
            sgrid.ClearCell(c, r);
    sgrid.Changed();
}

#include "Grid.h"

#include "graph/graC.h"
#include "platform/NumberText.h"

#include <algorithm>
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
        sgrid.RowData(0)[c] = HeaderTexts[c];
    for (int r = 1; r < sgrid.RowCount(); ++r)
        sgrid.RowData(r)[0] = IntToStr(r);
    sgrid.Changed();
}

void AddGridRows(int count)
{
    const int oldCount = sgrid.RowCount();
    sgrid.SetRowCount(oldCount + count);
    for (int r = oldCount; r < sgrid.RowCount(); ++r)
        sgrid.RowData(r)[0] = IntToStr(r);
    sgrid.Changed();
}

void CompactGrid()
{
    const int last = sgrid.RowCount() - 1;
    int kept = 0;
    for (int r = 1; r <= last; ++r) {
        TStringGrid::Row_& row = sgrid.RowData(r);
        bool hasX = false;
        bool hasY = false;
        for (int c = 1; c < TStringGrid::ColCount; ++c) {
            if (!ValAccepts(row[c]))
                row[c].clear();
            else if (c == 1)
                hasX = true;
            else
                hasY = true;
        }
        if (hasX && hasY) {
            ++kept;
            if (kept != r)
                for (int c = 1; c < TStringGrid::ColCount; ++c)
                    sgrid.RowData(kept)[c] = std::move(row[c]);
        }
    }
    NumRows = kept;
    for (int r = kept + 1; r <= last; ++r)
        for (int c = 1; c < TStringGrid::ColCount; ++c)
            sgrid.RowData(r)[c].clear();
    sgrid.SetCol(1);
    sgrid.SetRow(1);
    sgrid.Changed();
}

void ClearInvalidCells()
{
    for (int r = 1; r < sgrid.RowCount(); ++r) {
        TStringGrid::Row_& row = sgrid.RowData(r);
        for (int c = 1; c < TStringGrid::ColCount; ++c)
            if (!row[c].empty() && !ValAccepts(row[c]))
                row[c].clear();
    }
    sgrid.Changed();
}

void SortGridByX()
{
    const int count = std::min(NumRows, sgrid.RowCount() - 1);
    if (count < 2)
        return;
    struct Key {
        Extended x;
        int row;
    };
    std::vector<Key> keys(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        keys[i] = {StrToFloat(sgrid.Cells(1, i + 1)), i + 1};
    // Rows with equal X keep their order, as the exchange sort leaves them.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.x < b.x; });
    // Row i + 1 takes the data of row keys[i].row; the permutation is applied cycle by cycle.
    // Only the data columns move: the row numbers of column 0 stay.
    std::vector<bool> placed(static_cast<std::size_t>(count), false);
    bool moved = false;
    for (int start = 0; start < count; ++start) {
        if (placed[start] || keys[start].row == start + 1)
            continue;
        moved = true;
        TStringGrid::Row_ held;
        for (int c = 1; c < TStringGrid::ColCount; ++c)
            held[c] = std::move(sgrid.RowData(start + 1)[c]);
        int target = start;
        while (true) {
            placed[target] = true;
            const int source = keys[target].row - 1;
            if (source == start) {
                for (int c = 1; c < TStringGrid::ColCount; ++c)
                    sgrid.RowData(target + 1)[c] = std::move(held[c]);
                break;
            }
            for (int c = 1; c < TStringGrid::ColCount; ++c)
                sgrid.RowData(target + 1)[c] = std::move(sgrid.RowData(source + 1)[c]);
            target = source;
        }
    }
    if (moved)
        sgrid.Changed();
}

void ClearDataGrid()
{
    for (int r = 1; r < sgrid.RowCount(); ++r)
        for (int c = 1; c < TStringGrid::ColCount; ++c)
            sgrid.RowData(r)[c].clear();
    sgrid.Changed();
}

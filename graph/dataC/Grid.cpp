#include "Grid.h"

#include "graph/graC.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <numeric>
#include <vector>

TStringGrid sgrid;

namespace {

const char* const HeaderTexts[TStringGrid::ColCount] = {
    "ID", "         X", "     Y1-Blue", "     Y2-Red", "    Y3-Green", "    Y4-Black",
};

bool ValAccepts(const std::string& text)
{
    Extended value;
    return Val(text, value) == 0;
}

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
    std::vector<Extended> keys(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        keys[i] = StrToFloat(sgrid.Cells(1, i + 1));
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    // Rows with equal X keep their order, as the exchange sort leaves them.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    if (std::is_sorted(order.begin(), order.end()))
        return;
    // Only the data columns move; the row numbers of column 0 stay.
    std::vector<TStringGrid::Row_> moved(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        for (int c = 1; c < TStringGrid::ColCount; ++c)
            moved[i][c] = std::move(sgrid.RowData(order[i] + 1)[c]);
    for (int i = 0; i < count; ++i)
        for (int c = 1; c < TStringGrid::ColCount; ++c)
            sgrid.RowData(i + 1)[c] = std::move(moved[i][c]);
    sgrid.Changed();
}

void ClearDataGrid()
{
    for (int r = 1; r < sgrid.RowCount(); ++r)
        for (int c = 1; c < TStringGrid::ColCount; ++c)
            sgrid.RowData(r)[c].clear();
    sgrid.Changed();
}

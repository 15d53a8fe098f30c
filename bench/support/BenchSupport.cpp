/*
 * Builds the grids and documents that the benchmarks work on. Each fill starts with FreshGrid,
 * which resets the document and grows a new grid, then writes the cells from row 1 and sets
 * NumRows to match. The contents follow from the row numbers and a fixed seed, so equal row counts
 * give equal data.
 */
#include "BenchSupport.h"

#include "graph/dataC/Grid.h"
#include "graph/dataC/NumberFormat.h"
#include "graph/dataC/OrvFile.h"
#include "graph/graC.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <random>
#include <vector>

void FreshGrid(int rows)
{
    ResetDocumentState();
    sgrid = TStringGrid();
    InitDataGrid();
    while (sgrid.RowCount() - 1 < rows)
        AddGridRows(10);
}

void FillCubicRows(int rows)
{
    FreshGrid(rows);
    for (int r = 1; r <= rows; ++r) {
        const Extended x = r * 0.01L;
        const Extended ripple = (r % 7) * 0.125L;
        sgrid.SetCellText(1, r, FloatToStr(x));
        sgrid.SetCellText(2, r, FloatToStr(5 + 2 * x - 0.001L * x * x + 0.00001L * x * x * x + ripple));
    }
    sgrid.Changed();
    NumRows = rows;
}

std::vector<int> ShuffledOrder(int rows)
{
    std::vector<int> order(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i)
        order[i] = i;
    // The generator is made anew in each call, so the order does not depend on earlier calls.
    std::shuffle(order.begin(), order.end(), std::mt19937(42));
    return order;
}

void FillShuffledDocument(int rows)
{
    FreshGrid(rows);
    const std::vector<int> order = ShuffledOrder(rows);
    for (int r = 1; r <= rows; ++r) {
        const Extended x = order[r - 1] * 0.125L;
        sgrid.SetCellText(1, r, FormatNumber(x, 12));
        for (int c = 2; c <= 5; ++c)
            sgrid.SetCellText(c, r, FormatNumber(x * c + 1.0L / 3, 12));
    }
    NumRows = rows;
    sgrid.Changed();
}

void SaveShuffledDocument(int rows, const std::string& path)
{
    FillShuffledDocument(rows);
    // For 100,000 rows these give 62500 and 12500, just above the largest Y of about 62499.7 and
    // the largest X of 12499.875. Int64 keeps rows * 5 from overflowing.
    SettingsBoxes.Edit4.SetText(IntToStr(Int64(rows) * 5 / 8));
    SettingsBoxes.Edit5.SetText(IntToStr(Int64(rows) / 8));
    GraphType[1] = gtPoly5Fit;
    SaveOrvFile(path);
}

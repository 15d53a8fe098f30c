#include "BenchSupport.h"

#include "graph/dataC/Grid.h"
#include "graph/graC.h"
#include "platform/NumberText.h"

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
        auto& row = sgrid.RowData(r);
        row[1] = FloatToStr(x);
        row[2] = FloatToStr(5 + 2 * x - 0.001L * x * x + 0.00001L * x * x * x + ripple);
    }
    sgrid.Changed();
    NumRows = rows;
}

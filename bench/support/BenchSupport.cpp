#include "BenchSupport.h"

#include "graph/dataC/Grid.h"
#include "graph/graC.h"

void FreshGrid(int rows)
{
    ResetDocumentState();
    sgrid = TStringGrid();
    InitDataGrid();
    while (sgrid.RowCount() - 1 < rows)
        AddGridRows(10);
}

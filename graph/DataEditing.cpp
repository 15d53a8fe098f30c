/*
 * Carries out the editing commands directly on the shared grid, starting from its current cell.
 * The column commands run down to the last row and call Changed once after the loop.
 */
#include "DataEditing.h"

#include "graph/dataC/Grid.h"
#include "graph/dataC/NumberFormat.h"
#include "platform/Dialogs.h"
#include "platform/FloatErrors.h"
#include "platform/NumberText.h"

void DeleteCell()
{
    sgrid.SetCells(sgrid.Col(), sgrid.Row(), std::string());
}

void DeleteColumn()
{
    const int col = sgrid.Col();
    for (int r = sgrid.Row(); r < sgrid.RowCount(); ++r)
        sgrid.ClearCell(col, r);
    sgrid.Changed();
}

void GridKeyUp(int key)
{
    if (key == DeleteKey)
        DeleteCell();
}

void AddRows()
{
    AddGridRows(10);
}

void PrepareKColumn()
{
    ClearInvalidCells();
}

void ApplyKToColumn(TEdit& kBox, bool add)
{
    Extended k;
    // Val returns 0 when the whole text is a number.
    if (Val(kBox.Text(), k) != 0) {
        kBox.SetText("0");
        Dialogs().MessageDlg(InvalidKMessage, mtError, mbOK);
        return;
    }
    const int col = sgrid.Col();
    try {
        for (int r = sgrid.Row(); r < sgrid.RowCount(); ++r) {
            // Empty cells stay empty instead of counting as 0.
            if (sgrid.CellEmpty(col, r))
                continue;
            const Extended v = sgrid.CellStrToFloat(col, r);
            const Extended w = FloatChecked([&] { return add ? v + k : v * k; });
            sgrid.SetCellText(col, r, FormatCellNumber(w, 12));
        }
    } catch (...) {
        // Cells above the failing one are already rewritten, so the change is reported before the
        // error goes on to the caller.
        sgrid.Changed();
        throw;
    }
    sgrid.Changed();
}

// The paste scanner on any text, from any current cell of a fresh grid.
#include "graph/GridClipboard.h"
#include "graph/dataC/Grid.h"
#include "graph/graC.h"
#include "platform/NumberText.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    SetDecimalSeparator('.');
    ResetDocumentState();
    sgrid = TStringGrid();
    InitDataGrid();
    sgrid.SetCol(1 + data[0] % 5);
    sgrid.SetRow(1 + data[1] % (sgrid.RowCount() - 1));
    PasteText(std::string(reinterpret_cast<const char*>(data) + 2, size - 2));
    return 0;
}

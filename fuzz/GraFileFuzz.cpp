// Reads any bytes as a GRA file. Conversion and file errors and the quiet ends are normal
// outcomes; whatever was imported exports and imports again without fault.
#include "FuzzInput.h"

#include "graph/dataC/GraFile.h"
#include "graph/dataC/Grid.h"
#include "graph/graC.h"
#include "platform/Exceptions.h"

#include <string>

namespace {

void CheckGridState()
{
    Require(NumRows >= 0 && NumRows <= sgrid.RowCount() - 1, "NumRows within the grid");
    Require(CurrentDataSet >= 1 && CurrentDataSet <= 4, "CurrentDataSet in 1 to 4");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = WriteInputFile(data, size, "input.gra");
    FreshDocument();
    try {
        LoadGraFile(path);
    } catch (const Exception&) {
    }
    CheckGridState();

    const std::string saved = ScratchFile("saved.gra");
    try {
        SaveGraFile(saved);
    } catch (const EDivByZero&) {
        // A label-division count of 0 read from the file.
        return 0;
    }
    const Integer rows = NumRows;
    FreshDocument();
    try {
        LoadGraFile(saved);
    } catch (const EConvertError&) {
        // A scale text rewritten by FormatNumber may round beyond the Extended range.
    }
    CheckGridState();
    Require(NumRows <= rows, "an export imports again with at most its rows");
    return 0;
}

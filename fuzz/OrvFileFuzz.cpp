// Reads any bytes as an ORV document. Conversion and file errors are normal outcomes; a
// document read without error saves and reads back as the same document.
#include "FuzzInput.h"

#include "graph/dataC/Grid.h"
#include "graph/dataC/OrvFile.h"
#include "graph/graC.h"
#include "platform/Exceptions.h"
#include "platform/NumberText.h"

#include <array>
#include <string>
#include <vector>

namespace {

// The parts of a document that must survive a save and reload. The defaulted comparison covers
// each field, so a new one takes part in the round trip once Snapshot fills it.
struct Document {
    std::vector<TStringGrid::Row_> rows;
    std::string yAxisTitle, xAxisTitle, mainTitle;
    std::array<std::string, 4> scaleBoxes;
    std::array<Integer, 4> graphTypes;
    Integer xGridCount, yGridCount, currentDataSet;
    std::string interpolateX;
    bool operator==(const Document&) const = default;
};

Document Snapshot()
{
    Document d;
    for (int r = 1; r <= NumRows; ++r) {
        TStringGrid::Row_ row = sgrid.RowData(r);
        // Column 0 is blanked so that its text cannot make two snapshots differ.
        row[0].clear();
        d.rows.push_back(row);
    }
    d.yAxisTitle = YAxisTitle;
    d.xAxisTitle = XAxisTitle;
    d.mainTitle = MainTitle;
    d.scaleBoxes = {SettingsBoxes.Edit4.Text(), SettingsBoxes.Edit5.Text(), SettingsBoxes.Edit6.Text(),
                    SettingsBoxes.Edit7.Text()};
    d.graphTypes = {GraphType[1], GraphType[2], GraphType[3], GraphType[4]};
    d.xGridCount = XGridCount;
    d.yGridCount = YGridCount;
    d.currentDataSet = CurrentDataSet;
    // Compared as text, so values that FloatToStr writes alike count as equal.
    d.interpolateX = FloatToStr(InterpolateX);
    return d;
}

void CheckGridState()
{
    // Row 0 is not a data row, so a grid with RowCount 11 allows NumRows up to 10. Snapshot relies
    // on this bound when it reads rows 1 to NumRows.
    Require(NumRows >= 0 && NumRows <= sgrid.RowCount() - 1, "NumRows within the grid");
    Require(CurrentDataSet >= 1 && CurrentDataSet <= 4, "CurrentDataSet in 1 to 4");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = WriteInputFile(data, size, "input.orv");
    FreshDocument();
    bool complete = false;
    try {
        LoadOrvFile(path);
        complete = true;
    } catch (const Exception&) {
    }
    // Checked after a refused document too, since a load that stops halfway must still leave these
    // values in range.
    CheckGridState();
    if (!complete)
        return 0;

    const Document read = Snapshot();
    const std::string saved = ScratchFile("saved.orv");
    SaveOrvFile(saved);
    // Without this reset, values left from the first load could hide something the saved file
    // lacks.
    FreshDocument();
    LoadOrvFile(saved);
    CheckGridState();
    Require(Snapshot() == read, "a saved document reads back the same");
    return 0;
}

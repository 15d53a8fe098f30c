/*
 * Saves a document as text with one value a line and loads it back from three dialects.
 * LoadOrvFile uses the first line to pick a reader, which takes the rest strictly in order: cells
 * up to the marker, titles, scales, then graph settings. Values go straight into the shared grid,
 * variables and boxes, with no staging copy to roll back. SaveOrvFile and ReadV4 must therefore
 * keep the same order of lines.
 */
#include "OrvFile.h"

#include "FileName.h"
#include "Grid.h"
#include "NumberFormat.h"

#include "graph/graC.h"
#include "platform/Dialogs.h"
#include "platform/NumberText.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"

#include <algorithm>

namespace {

// The box shows the line before it is converted, so a refused text stays visible.
void ReadScaleLine(TextFileReader& file, TEdit& box, Extended& value)
{
    box.SetText(file.ReadLine());
    value = StrToFloat(box.Text());
}

void ReadGridCountLine(TextFileReader& file, TEdit& box, Integer& count)
{
    box.SetText(file.ReadLine());
    count = StrToInt(box.Text());
}

void ReadTitleLines(TextFileReader& file)
{
    YAxisTitle = file.ReadLine();
    XAxisTitle = file.ReadLine();
    MainTitle = file.ReadLine();
}

// Ymax, Ymin, Xmax, Xmin.
void ReadScaleLines(TextFileReader& file)
{
    ReadScaleLine(file, SettingsBoxes.Edit4, Ymax);
    ReadScaleLine(file, SettingsBoxes.Edit6, Ymin);
    ReadScaleLine(file, SettingsBoxes.Edit5, Xmax);
    ReadScaleLine(file, SettingsBoxes.Edit7, Xmin);
}

// Other windows index their per-set tables with the current data set.
Integer DataSetInRange(Integer value)
{
    return value >= 1 && value <= 4 ? value : 1;
}

// Rows of Columns lines each up to the marker or the end of the file; returns the number of
// rows before the one in which the data part ended.
int ReadDataRows(TextFileReader& file, int columns)
{
    // Cells are stored as they are read, so a row cut short stays in the grid but is not counted.
    // With 5 columns, 12 lines and then the marker fill rows 1 and 2 and two cells of row 3; the
    // result is 2.
    int row = 0;
    for (;;) {
        ++row;
        // Growth comes before the row's first cell is written: with a RowCount of 20, row 16
        // triggers it.
        while (row > sgrid.RowCount() - 5)
            AddGridRows(10);
        for (int c = 1; c <= columns; ++c) {
            if (file.Eof())
                return row - 1;
            const std::string_view line = file.ReadLineView();
            if (line == DataEndMarker)
                return row - 1;
            sgrid.SetCellText(c, row, line);
        }
    }
}

void ReadV4(TextFileReader& file)
{
    {
        GridChangeNotice notice;
        NumRows = ReadDataRows(file, 5);
    }
    ReadTitleLines(file);
    ReadScaleLines(file);
    for (int k = 1; k <= 4; ++k)
        GraphType[k] = StrToInt(file.ReadLine());
    ReadGridCountLine(file, SettingsBoxes.Edit9, XGridCount);
    ReadGridCountLine(file, SettingsBoxes.Edit8, YGridCount);
    CurrentDataSet = DataSetInRange(StrToInt(file.ReadLine()));
    // The interpolation value may be absent at the end of the file; InterpolateX and its box are
    // then left alone.
    if (!file.Eof()) {
        InterpolateBoxes.Edit1.SetText(file.ReadLine());
        InterpolateX = StrToFloat(InterpolateBoxes.Edit1.Text());
    }
}

void ReadV3(TextFileReader& file)
{
    {
        GridChangeNotice notice;
        NumRows = ReadDataRows(file, 3);
    }
    ReadTitleLines(file);
    ReadScaleLines(file);
    GraphType[1] = OldCodeToGraphType(StrToInt(file.ReadLine()));
    ReadGridCountLine(file, SettingsBoxes.Edit9, XGridCount);
    ReadGridCountLine(file, SettingsBoxes.Edit8, YGridCount);
    // In this dialect the second set's code comes after the grid counts, not beside the first.
    GraphType[2] = OldCodeToGraphType(StrToInt(file.ReadLine()));
    const Integer dataSet = StrToInt(file.ReadLine());
    // Zero is caught before DataSetInRange, which would turn it into 1 instead of 2.
    CurrentDataSet = dataSet == 0 ? 2 : DataSetInRange(dataSet);
}

// X and Y1 alternately, the first value as it stands and every later one normalised.
void ReadHeaderless(TextFileReader& file, std::string line)
{
    {
        GridChangeNotice notice;
        Int64 n = 0;
        int row = 0;
        // The text passed in is the line LoadOrvFile already read as a possible signature. Odd
        // values open a row and even ones complete it: values 1, 2 and 3 go to row 1 column 1, row
        // 1 column 2 and row 2 column 1, so three values give NumRows 2.
        while (line != DataEndMarker) {
            ++n;
            while (n / 2 > sgrid.RowCount() - 5)
                AddGridRows(10);
            if (n % 2 == 1)
                sgrid.SetCellText(1, ++row, line);
            else
                sgrid.SetCellText(2, row, line);
            if (file.Eof())
                break;
            line = file.ReadLine();
            if (line != DataEndMarker)
                line = FormatCellNumber(StrToFloat(line), 12);
        }
        NumRows = row;
    }
    // From here on each item is optional: where the file ends early, the remaining titles, scales
    // and counts are not touched.
    std::string* const titles[] = {&YAxisTitle, &XAxisTitle, &MainTitle};
    for (std::string* title : titles)
        if (!file.Eof())
            *title = file.ReadLine();
    struct Scale {
        TEdit& box;
        Extended& value;
    };
    const Scale scales[] = {{SettingsBoxes.Edit4, Ymax},
                            {SettingsBoxes.Edit6, Ymin},
                            {SettingsBoxes.Edit5, Xmax},
                            {SettingsBoxes.Edit7, Xmin}};
    for (const Scale& scale : scales)
        if (!file.Eof())
            ReadScaleLine(file, scale.box, scale.value);
    if (!file.Eof())
        GraphType[1] = OldCodeToGraphType(StrToInt(file.ReadLine()));
    if (!file.Eof())
        ReadGridCountLine(file, SettingsBoxes.Edit9, XGridCount);
    if (!file.Eof())
        ReadGridCountLine(file, SettingsBoxes.Edit8, YGridCount);
    CurrentDataSet = 1;
}

} // namespace

void SaveOrvFile(const std::string& FileName)
{
    TextFileWriter file(FileName);
    file.WriteLine(SignatureV4);
    // Data rows start at 1, so a grid of RowCount rows has at most RowCount - 1 of them to write.
    const int rows = std::min(NumRows, sgrid.RowCount() - 1);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= 5; ++c)
            file.WriteLine(sgrid.CellText(c, r));
    file.WriteLine(DataEndMarker);
    file.WriteLine(YAxisTitle);
    file.WriteLine(XAxisTitle);
    file.WriteLine(MainTitle);
    // The scales are saved as the boxes' text, not from Ymax and its fellows, in the order
    // ReadScaleLines expects.
    file.WriteLine(SettingsBoxes.Edit4.Text());
    file.WriteLine(SettingsBoxes.Edit6.Text());
    file.WriteLine(SettingsBoxes.Edit5.Text());
    file.WriteLine(SettingsBoxes.Edit7.Text());
    for (int k = 1; k <= 4; ++k)
        file.WriteLine(IntToStr(GraphType[k]));
    file.WriteLine(FloatToStr(XGridCount));
    file.WriteLine(FloatToStr(YGridCount));
    file.WriteLine(IntToStr(CurrentDataSet));
    file.WriteLine(FloatToStr(InterpolateX));
    file.Commit();
}

void LoadOrvFile(const std::string& FileName)
{
    if (!FileExists(FileName)) {
        Dialogs().MessageDlg("The file [" + ExtractFileName(DocFileName) + "] could not be found.", mtError, mbOK);
        DocFileName = DefaultDocFileName;
        DocPathName.clear();
        return;
    }
    TextFileReader file(FileName);
    ClearDataGrid();
    // The v3.0 reader sets only types 1 and 2 and the headerless one at most type 1; without this
    // the others would keep the previous document's types.
    GraphType.Fill(gtLine);
    std::string line1 = file.ReadLine();
    if (line1 == SignatureV4)
        ReadV4(file);
    else if (line1 == SignatureV3)
        ReadV3(file);
    else
        ReadHeaderless(file, std::move(line1));
}

/*
 * Supports tests that save and load the program's document in a given file format. The document
 * lives in the program's shared state, so the fixture sets that state to known values, lets
 * format_ write or read a file, and compares the whole state as one text from DescribeDocument.
 * ExpectWrite checks the file's bytes and that saving leaves the document alone; ExpectRead checks
 * the error text and the document after loading.
 */
#include "DocumentFixture.h"

#include "platform/Exceptions.h"
#include "platform/NumberText.h"

#include <sstream>

namespace {

// More rows than the three of the prior document, so cells that a read fills or leaves beyond them
// show up too.
constexpr int ShownRows = 8;

} // namespace

std::string CrLf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Fills the document with markers, so that a value left over from before a read can be recognised.
// Values within a group differ, which makes a swap visible. They need not make sense as a graph:
// Ymax is 11 and Ymin 13.
void DocumentFixture::SetUpPriorDocument()
{
    FreshDocument();
    FillRows({{"9", "8", "7", "6", "5"}, {"19", "18", "17", "16", "15"}, {"29", "28", "27", "26", "25"}});
    NumRows = 3;
    SetTitles("old Y", "old X", "old main");
    SetScales("11", "13", "12", "14");
    SetGrids("16", "15");
    XLabelDivisions = 7;
    YLabelDivisions = 9;
    SetGraphTypes(6, 7, 8, 17);
    FitType = 3;
    CurrentDataSet = 4;
    InterpolateBoxes.Edit1.SetText("7");
    InterpolateX = 7;
    DocFileName = format_.fileName;
    DocPathName = Path();
}

// A case with graph types of its own has to set them after this call, because Fill overwrites them
// all.
void DocumentFixture::ClearedByRead()
{
    ClearDataGrid();
    GraphType.Fill(gtLine);
}

std::string DocumentFixture::DescribeDocument(bool withRowCount) const
{
    std::ostringstream out;
    if (withRowCount)
        out << "RowCount " << sgrid.RowCount() << "\n";
    for (int r = 1; r <= ShownRows; ++r) {
        out << "row " << r << ":";
        for (int c = 1; c <= 5; ++c)
            out << " [" << sgrid.Cells(c, r) << "]";
        out << "\n";
    }
    // Eighteen significant digits, so that a small difference between two numbers is not rounded
    // away.
    const auto exact = [](Extended v) { return FloatToStrF(v, ffGeneral, 18, 0); };
    out << "NumRows " << NumRows << "\n"
        << "titles [" << YAxisTitle << "] [" << XAxisTitle << "] [" << MainTitle << "]\n"
        << "boxes [" << SettingsBoxes.Edit4.Text() << "] [" << SettingsBoxes.Edit5.Text() << "] ["
        << SettingsBoxes.Edit6.Text() << "] [" << SettingsBoxes.Edit7.Text() << "] [" << SettingsBoxes.Edit8.Text()
        << "] [" << SettingsBoxes.Edit9.Text() << "]\n"
        << "Ymax " << exact(Ymax) << " Ymin " << exact(Ymin) << " Xmax " << exact(Xmax) << " Xmin " << exact(Xmin)
        << "\n"
        << "GraphType " << GraphType[1] << " " << GraphType[2] << " " << GraphType[3] << " " << GraphType[4];
    // A format that does not carry these fields leaves them out of the text, and so out of every
    // comparison.
    if (format_.carriesFitAndLabels)
        out << " FitType " << FitType;
    out << "\n"
        << "XGridCount " << XGridCount << " YGridCount " << YGridCount;
    if (format_.carriesFitAndLabels)
        out << " XLabelDivisions " << XLabelDivisions << " YLabelDivisions " << YLabelDivisions;
    out << " CurrentDataSet " << CurrentDataSet << "\n"
        << "interpolate [" << InterpolateBoxes.Edit1.Text() << "] " << exact(InterpolateX) << "\n"
        << "names [" << DocFileName << "] [" << DocPathName << "]\n";
    return out.str();
}

// Returns the conversion error's message, or an empty text when the load succeeds. Other
// exceptions pass through to the test. After an error the document stays as the load left it, and
// ExpectRead compares that state too.
std::string DocumentFixture::Read(const std::string& bytes)
{
    WriteWholeFile(Path(), bytes);
    try {
        format_.load(Path());
    } catch (const EConvertError& error) {
        return error.Message();
    }
    return "";
}

void DocumentFixture::ExpectWrite(const WriteCase& c)
{
    c.document();
    // Taken after the case has built its document and before the save, so any difference
    // afterwards comes from the writer.
    const std::string before = DescribeDocument();
    format_.save(Path());
    EXPECT_EQ(ReadWholeFile(Path()), c.text) << c.name;
    EXPECT_EQ(DescribeDocument(), before) << c.name << ": the writer changes nothing";
}

void DocumentFixture::ExpectRead(const ReadCase& c)
{
    // The expected document is the prior one as the case changes it; the read then starts
    // from a prior document of its own.
    SetUpPriorDocument();
    c.expected();
    // Kept as text, because the expected and the read document occupy the same state one after the
    // other.
    const std::string expected = DescribeDocument();
    SetUpPriorDocument();
    EXPECT_EQ(Read(c.bytes), c.error) << c.name;
    EXPECT_EQ(DescribeDocument(), expected) << c.name;
}

// Sets the box and the number from one text, so the two agree; the text has to be one that
// StrToFloat accepts.
void DocumentFixture::SetScale(TEdit& box, Extended& number, const std::string& text)
{
    box.SetText(text);
    number = StrToFloat(text);
}

// The boxes do not follow the order of the arguments: Edit4 and Edit5 hold the maxima of Y and X,
// Edit6 and Edit7 the minima.
void DocumentFixture::SetScales(const std::string& ymax, const std::string& ymin, const std::string& xmax,
                                const std::string& xmin)
{
    SetScale(SettingsBoxes.Edit4, Ymax, ymax);
    SetScale(SettingsBoxes.Edit6, Ymin, ymin);
    SetScale(SettingsBoxes.Edit5, Xmax, xmax);
    SetScale(SettingsBoxes.Edit7, Xmin, xmin);
}

// Changes only the boxes and leaves the numbers as they were, for documents in which the two
// differ.
void DocumentFixture::SetScaleTexts(const std::string& ymax, const std::string& ymin, const std::string& xmax,
                                    const std::string& xmin)
{
    SettingsBoxes.Edit4.SetText(ymax);
    SettingsBoxes.Edit6.SetText(ymin);
    SettingsBoxes.Edit5.SetText(xmax);
    SettingsBoxes.Edit7.SetText(xmin);
}

void DocumentFixture::SetGrid(TEdit& box, Integer& count, const std::string& text)
{
    box.SetText(text);
    count = StrToInt(text);
}

// X belongs to Edit9 and Y to Edit8, the reverse of what their numbers suggest.
void DocumentFixture::SetGrids(const std::string& x, const std::string& y)
{
    SetGrid(SettingsBoxes.Edit9, XGridCount, x);
    SetGrid(SettingsBoxes.Edit8, YGridCount, y);
}

void DocumentFixture::SetTitles(const std::string& y, const std::string& x, const std::string& main)
{
    YAxisTitle = y;
    XAxisTitle = x;
    MainTitle = main;
}

// GraphType is indexed from 1, as DescribeDocument reads it.
void DocumentFixture::SetGraphTypes(Integer type1, Integer type2, Integer type3, Integer type4)
{
    GraphType[1] = type1;
    GraphType[2] = type2;
    GraphType[3] = type3;
    GraphType[4] = type4;
}

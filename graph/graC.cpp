/*
 * Defines the global document state and the edit boxes that mirror part of it, and gives both
 * their starting values. ResetDocumentState runs once during static initialisation and can be
 * called again later. The Show functions copy variables into boxes and the Store functions copy
 * boxes back; neither happens by itself, so the two sides can differ in between. Two further
 * functions translate graph types to and from the older numbering.
 */
#include "graC.h"

#include "platform/Canvas.h"
#include "platform/NumberText.h"

Integer CurrentDataSet;
IndexedArray<Integer, 1, 4> GraphType;
Extended InterpolateX;
Integer NumRows;
Integer XGridCount;
Integer YGridCount;
Integer XLabelDivisions;
Integer YLabelDivisions;
std::string DocFileName;
std::string DocPathName;
std::string MainTitle;
std::string YAxisTitle;
std::string XAxisTitle;
Integer FitType;
IndexedArray<FitCoefficients, 1, 4> FitCoef;
Extended Xmax;
Extended Xmin;
Extended Ymax;
Extended Ymin;
std::unique_ptr<TBitmap> GraphBitmap;

Tf3settingsBoxes SettingsBoxes;
Tf4interpolateBoxes InterpolateBoxes;

Integer WindowTop;
Integer WindowLeft;
bool SyncRadiosOnShow;
bool SaveQueryAnswered;
bool OpenDocAtStart;

void ResetDocumentState()
{
    CurrentDataSet = 1;
    GraphType.Fill(gtLine);
    InterpolateX = 0;
    NumRows = 0;
    XGridCount = 8;
    YGridCount = 8;
    XLabelDivisions = 4;
    YLabelDivisions = 4;
    DocFileName = DefaultDocFileName;
    DocPathName.clear();
    MainTitle = DefaultMainTitle;
    YAxisTitle = DefaultYAxisTitle;
    XAxisTitle = DefaultXAxisTitle;
    FitType = 0;
    FitCoef.Fill(FitCoefficients{});
    // The variables start at 0 while the boxes below read 1600 and 160 for the maxima;
    // StoreScaleValues is what carries the box values over.
    Xmax = Xmin = Ymax = Ymin = 0;
    SettingsBoxes.Edit1.SetText("Main Title");
    SettingsBoxes.Edit2.SetText("Y - Axis Title");
    SettingsBoxes.Edit3.SetText("X - Axis Title");
    SettingsBoxes.Edit4.SetText("1600");
    SettingsBoxes.Edit5.SetText("160");
    SettingsBoxes.Edit6.SetText("0");
    SettingsBoxes.Edit7.SetText("0");
    SettingsBoxes.Edit8.SetText("8");
    SettingsBoxes.Edit9.SetText("8");
    InterpolateBoxes.Edit1.SetText("0");
    WindowTop = 3;
    WindowLeft = 150;
    SyncRadiosOnShow = true;
    SaveQueryAnswered = false;
    OpenDocAtStart = false;
}

namespace {
// Must stay below the definitions above: objects in one source file are initialised in order of
// definition, so an earlier call would use strings and boxes not yet constructed.
[[maybe_unused]] const bool StateInitialised = (ResetDocumentState(), true);
}

Integer GraphTypeToOldCode(Integer code)
{
    switch (code) {
    case gtLine: return 1;
    case gtBar: return 2;
    case gtBarAndLine: return 5;
    case gtOnlyPoints: return 4;
    // Every fit becomes 3, so the way back is lossy: gtPowerFit (22) gives 3, which
    // OldCodeToGraphType reads as gtLinearFit (17).
    default: return 3;
    }
}

Integer OldCodeToGraphType(Integer code)
{
    switch (code) {
    case 2: return gtBar;
    case 3: return gtLinearFit;
    case 4: return gtOnlyPoints;
    case 5: return gtBarAndLine;
    case 6: return gtPoly2Fit;
    case 7: return gtLogFit;
    case 8: return gtPowerFit;
    // Takes code 1 and also any unknown number, such as 0 or 9.
    default: return gtLine;
    }
}

void ShowScaleValues()
{
    SettingsBoxes.Edit4.SetText(FloatToStr(Ymax));
    SettingsBoxes.Edit5.SetText(FloatToStr(Xmax));
    SettingsBoxes.Edit6.SetText(FloatToStr(Ymin));
    SettingsBoxes.Edit7.SetText(FloatToStr(Xmin));
    SettingsBoxes.Edit8.SetText(IntToStr(YGridCount));
    SettingsBoxes.Edit9.SetText(IntToStr(XGridCount));
}

void StoreScaleValues()
{
    Ymax = StrToFloat(SettingsBoxes.Edit4.Text());
    Xmax = StrToFloat(SettingsBoxes.Edit5.Text());
    Ymin = StrToFloat(SettingsBoxes.Edit6.Text());
    Xmin = StrToFloat(SettingsBoxes.Edit7.Text());
    YGridCount = StrToInt(SettingsBoxes.Edit8.Text());
    XGridCount = StrToInt(SettingsBoxes.Edit9.Text());
}

void ShowTitles()
{
    SettingsBoxes.Edit1.SetText(MainTitle);
    SettingsBoxes.Edit2.SetText(YAxisTitle);
    SettingsBoxes.Edit3.SetText(XAxisTitle);
}

// SaveOrvFile writes the title variables, not these boxes, so a typed title has to be stored here
// before it can reach the file.
void StoreTitles()
{
    MainTitle = SettingsBoxes.Edit1.Text();
    YAxisTitle = SettingsBoxes.Edit2.Text();
    XAxisTitle = SettingsBoxes.Edit3.Text();
}

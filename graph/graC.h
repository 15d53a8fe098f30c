#pragma once

#include "platform/Edit.h"
#include "platform/Extended.h"

#include <array>
#include <cassert>
#include <memory>
#include <string>

class TBitmap;

// An array indexed from Low to High, as the document's per-set tables are.
template <class T, int Low, int High>
class IndexedArray {
public:
    static constexpr int LowIndex = Low;
    static constexpr int HighIndex = High;
    static constexpr bool InRange(int index) { return index >= Low && index <= High; }

    T& operator[](int index)
    {
        assert(InRange(index));
        return items_[static_cast<std::size_t>(index - Low)];
    }
    const T& operator[](int index) const
    {
        assert(InRange(index));
        return items_[static_cast<std::size_t>(index - Low)];
    }
    void Fill(const T& value) { items_.fill(value); }

private:
    std::array<T, High - Low + 1> items_{};
};

using FitCoefficients = IndexedArray<Extended, 0, 6>;

// Graph type codes: the numbers of the settings window's graph-type radio buttons.
enum GraphTypeCode : int {
    gtLine = 5,
    gtBar = 6,
    gtBarAndLine = 7,
    gtOnlyPoints = 8,
    gtLinearFit = 17,
    gtPoly2Fit = 18,
    gtPoly3Fit = 19,
    gtPoly4Fit = 20,
    gtPoly5Fit = 21,
    gtPowerFit = 22,
    gtExpFit = 23,
    gtLogFit = 24,
};

inline const std::string DefaultMainTitle = "Orvik Graph v4.0 Main Title";
inline const std::string DefaultYAxisTitle = "Y - Axis Title (Units)";
inline const std::string DefaultXAxisTitle = "X - Axis Title (Units)";
inline const std::string DefaultDocFileName = "NoName.orv";

// Document state.
extern Integer CurrentDataSet;
extern IndexedArray<Integer, 1, 4> GraphType;
extern Extended InterpolateX;
extern Integer NumRows;
extern Integer XGridCount;
extern Integer YGridCount;
extern Integer XLabelDivisions;
extern Integer YLabelDivisions;
extern std::string DocFileName;
extern std::string DocPathName;
extern std::string MainTitle;
extern std::string YAxisTitle;
extern std::string XAxisTitle;
extern Integer FitType;
extern IndexedArray<FitCoefficients, 1, 4> FitCoef;
extern Extended Xmax;
extern Extended Xmin;
extern Extended Ymax;
extern Extended Ymin;
// The off-screen picture of the graph: made at start-up, drawn by DrawGraph, freed at exit.
extern std::unique_ptr<TBitmap> GraphBitmap;

// State of the running program, not stored in documents.
extern Integer WindowTop;
extern Integer WindowLeft;
extern bool SyncRadiosOnShow;
extern bool SaveQueryAnswered;
extern bool OpenDocAtStart;

// The edit boxes whose text is document state. The settings window places the three title
// boxes and the six scale and grid boxes, the interpolate window the X box; their design texts
// are the values at start. The title boxes are a working copy of the titles.
struct Tf3settingsBoxes {
    TEdit Edit1{"Main Title"};     // MainTitle
    TEdit Edit2{"Y - Axis Title"}; // YAxisTitle
    TEdit Edit3{"X - Axis Title"}; // XAxisTitle
    TEdit Edit4{"1600"}; // Ymax
    TEdit Edit5{"160"};  // Xmax
    TEdit Edit6{"0"};    // Ymin
    TEdit Edit7{"0"};    // Xmin
    TEdit Edit8{"8"};    // Y grid count
    TEdit Edit9{"8"};    // X grid count
};
struct Tf4interpolateBoxes {
    TEdit Edit1{"0"}; // X input
};
extern Tf3settingsBoxes SettingsBoxes;
extern Tf4interpolateBoxes InterpolateBoxes;

// Puts every variable above back to its value at program start.
void ResetDocumentState();

// The settings boxes and the document state, both ways.
// Edit4 to Edit9 := Ymax, Xmax, Ymin, Xmin (FloatToStr) and the Y and X grid counts.
void ShowScaleValues();
// Ymax, Xmax, Ymin, Xmin, YGridCount, XGridCount := the boxes, in this order; a text that does
// not convert raises the conversion error there, with the values before it stored.
void StoreScaleValues();
// Edit1 to Edit3 := MainTitle, YAxisTitle, XAxisTitle.
void ShowTitles();
void StoreTitles();

// Old graph codes of v3.0 and headerless documents and of GRA files.
Integer GraphTypeToOldCode(Integer code);
Integer OldCodeToGraphType(Integer code);

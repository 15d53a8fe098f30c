/*
 * Lays out the interpolate window and connects its controls to the calculations, which know
 * nothing of the widgets. Those functions write into Results, whose fields back the read-only
 * boxes and, through OnChange, the fit name. A radio click sets CurrentDataSet, a fit button sets
 * that set's graph type, and both end in UpdateEstimates. The X value travels through
 * InterpolateBoxes.Edit1 and is read again at each update.
 */
#include "Interpolate.h"

#include "Windows.h"
#include "dataC/Grid.h"
#include "graC.h"

#include <QMenu>

namespace {

// The key code that Edit1KeyPress takes as Enter.
constexpr char EnterKey = '\r';

// The tables fill this by position, so the order of the fields matters. The number is the label's
// key in Labels.
struct LabelPlace {
    int number;
    const char* caption;
    int left, top;
    int width = 0, height = 0; // 0: the caption's size
};

struct BoxPlace {
    int left, top, width;
};

struct FitButtonPlace {
    const char* caption;
    int top;
    const char* formula;
    int formulaTop;
};

// The position is the button's number less one, and FitButtonCode turns that number into a fit.
// Button 6 reads entry 5, "Power Fit"; swapping two rows here alone would put captions on the
// wrong fits.
const FitButtonPlace FitButtonPlaces[] = {
    {"Linear Fit", 56, "Y = A + B*X", 78},
    {"2nd Order Polynomial", 100, "Y = A + B*X + C*X^2", 122},
    {"3rd Order Polynomial", 145, "Y = A + B*X + C*X^2 + D*X^3", 167},
    {"4th Order Polynomial", 189, "Y = A +B*X +C*X^2 +D*X^3 +E*X^4", 211},
    {"5th Order Polynomial", 234, "Y=A+B*X+C*X^2+D*X^3+E*X^4+FX^5", 256},
    {"Power Fit", 278, "Y = A*X^B", 300},
    {"Exponential Fit", 323, "Y =  A*e^(B*X)", 345},
    {"Natural Log Fit", 367, "Y =  A + B*Ln(X)", 390},
};

TLabel* PlaceLabel(QWidget* parent, const LabelPlace& place, TColor textColor)
{
    auto* label = new TLabel(parent, place.caption, place.left, place.top);
    // A width above 0 applies both sizes, so an entry that gives a width must give a height too.
    if (place.width > 0)
        label->resize(place.width, place.height);
    SetTextColor(label, textColor);
    return label;
}

TEditBox* PlaceResultBox(QWidget* parent, TEdit& edit, const BoxPlace& place)
{
    auto* box = new TEditBox(parent, edit, place.left, place.top, place.width);
    // Read-only stops typing by the user; the calculations still set the text through the TEdit.
    box->setReadOnly(true);
    SetBackground(box, clMoneyGreen);
    return box;
}

} // namespace

// Parents are created before their children, and the map keys follow the control numbers. The
// data-set radios are checked before they get OnClick, so no update runs while the result boxes do
// not exist yet.
Tf4interpolate::Tf4interpolate() : TSecondaryWindow("Interpolate", clBlue)
{
    // The X box and the two estimates along the top.
    const LabelPlace topLabels[] = {
        {11, "Input X Value =>", 242, 15, 111, 16},
        {12, "Interpolate Y=", 261, 52, 97, 16},
        {13, "Curve Fit Y=", 275, 89, 84, 16},
    };
    for (const LabelPlace& place : topLabels)
        Labels[place.number] = PlaceLabel(Client(), place, clWhite);
    EditBoxes[1] = new TEditBox(Client(), InterpolateBoxes.Edit1, 359, 11, 129);
    EditBoxes[1]->OnExit = [this] { Edit1Exit(); };
    EditBoxes[1]->OnKeyPress = [this](char key) { Edit1KeyPress(key); };
    EditBoxes[2] = PlaceResultBox(Client(), Results.Edit2, {359, 48, 129});
    EditBoxes[3] = PlaceResultBox(Client(), Results.Edit3, {359, 85, 129});

    GroupBox1 = new TGroupBox(Client(), "Data Set", 86, 6, 83, 109);
    SetBackground(GroupBox1, clYellow);
    const TColor colors[] = {clBlue, clRed, clGreen, clBlack};
    const int tops[] = {19, 40, 61, 83};
    for (int n = 1; n <= 4; ++n) {
        // Numbers run from 1 and the arrays from 0: Y3 takes colors[2], green, and tops[2], 61.
        // Slot 0 of RadioButtons stays null.
        RadioButtons[n] = new TRadioButton(GroupBox1, "Y" + std::to_string(n), 17, tops[n - 1], 49);
        RadioButtons[n]->SetColor(colors[n - 1]);
        RadioButtons[n]->SetFontColor(clWhite);
    }
    // The design selection, before the radios are wired.
    RadioButtons[1]->setChecked(true);
    for (int n = 1; n <= 4; ++n)
        RadioButtons[n]->OnClick = [this] { RadioButton1Click(); };

    // The fit panel: the fit name, the fit buttons with their formulas, RR and A to F.
    Panel1 = new TPanel(Client(), 9, 120, 481, 409, clAqua);
    Panel2 = new TPanel(Panel1, 8, 8, 217, 41, clLime);
    Labels[1] = PlaceLabel(Panel2, {1, "Fit Selection", 65, 3, 87, 16}, clBlack);
    QFont underlined = Labels[1]->font();
    underlined.setUnderline(true);
    Labels[1]->setFont(underlined);
    Labels[2] = PlaceLabel(Panel2, {2, "None", 89, 20}, clRed);
    Labels[2]->setAlignment(Qt::AlignCenter);
    // SetFitName calls this after storing caption and position. The label moves sideways and keeps
    // its height in the panel.
    Results.Label2.OnChange = [this] {
        Labels[2]->SetCaption(Results.Label2.Caption);
        Labels[2]->move(Results.Label2.Left, Labels[2]->y());
    };

    const QFont formulaFont = ControlFont(11, true);
    for (int button = 1; button <= 8; ++button) {
        const FitButtonPlace& place = FitButtonPlaces[button - 1];
        Buttons[button] = new TButton(Panel1, place.caption, 8, place.top, 217, 22);
        // The number is captured by value, because the loop variable is gone by the time of a
        // click.
        Buttons[button]->OnClick = [this, button] { FitButtonClick(button); };
        // Push buttons keep the button face, not the panel's colour.
        QPalette face = Buttons[button]->palette();
        face.setColor(QPalette::Button, ToQColor(clBtnFace));
        Buttons[button]->setPalette(face);
        TLabel* formula = new TLabel(Panel1, "", 8, place.formulaTop);
        formula->setFont(formulaFont);
        formula->SetCaption(place.formula);
        SetTextColor(formula, clBlack);
        // Formulas take labels 3 to 10: button 1 goes to Labels[3] and button 8 to Labels[10].
        // Labels 1 and 2 are the panel's heading and the fit name.
        Labels[button + 2] = formula;
    }

    Labels[14] = PlaceLabel(Panel1, {14, "RR =", 288, 17, 35, 16}, clBlack);
    EditBoxes[4] = PlaceResultBox(Panel1, Results.Edit4, {324, 13, 140});
    Labels[21] = PlaceLabel(Panel1, {21, "Coefficient of", 323, 41}, clBlack);
    Labels[22] = PlaceLabel(Panel1, {22, "Determination", 324, 57}, clBlack);
    const char* const coefficientNames[] = {"A =", "B =", "C =", "D =", "E =", "F ="};
    const int labelTops[] = {137, 178, 220, 261, 303, 345};
    const int boxTops[] = {133, 174, 216, 257, 299, 341};
    TEdit* const coefficientBoxes[] = {&Results.Edit5, &Results.Edit6, &Results.Edit7,
                                       &Results.Edit8, &Results.Edit9, &Results.Edit10};
    // For j = 2 this places "C =" as Labels[17] at 220 and its box as EditBoxes[7] at 216, backed
    // by Results.Edit7. The three arrays must stay in the same order.
    for (int j = 0; j < 6; ++j) {
        Labels[15 + j] = PlaceLabel(Panel1, {15 + j, coefficientNames[j], 288, labelTops[j]}, clBlack);
        EditBoxes[5 + j] = PlaceResultBox(Panel1, *coefficientBoxes[j], {324, boxTops[j], 140});
    }

    AddBarCommand("&Interpolate", [this] { Interpolate1Click(); });
    QMenu* copy = AddMenu("&Copy");
    AddItem(copy, "Copy &Coefficients", [this] { CopyCoefficients1Click(); });
    AddItem(copy, "Copy Y &Estimates", [this] { CopyYEstimates1Click(); });
    AddWindowMenu(*this, WindowIndex::Interpolate);
}

// The leading :: picks the free function; without it the method would call itself without end. The
// same holds for the other wrappers of this kind below.
void Tf4interpolate::ReadXInput()
{
    ::ReadXInput();
}

void Tf4interpolate::ShowFitName()
{
    ::ShowFitName(Results);
}

void Tf4interpolate::ShowCoefficients()
{
    ::ShowCoefficients(Results);
}

void Tf4interpolate::SelectDataSetRadio()
{
    // Guards the array index; with a number outside 1 to 4 the radios stay as they are.
    if (CurrentDataSet >= 1 && CurrentDataSet <= 4)
        RadioButtons[CurrentDataSet]->SetChecked(true);
}

// One handler serves the four radios, so the chosen set is found by looking for the checked one.
// If none is checked, CurrentDataSet keeps its value.
void Tf4interpolate::DataSetChanged()
{
    for (int n = 1; n <= 4; ++n)
        if (RadioButtons[n]->Checked()) {
            CurrentDataSet = n;
            break;
        }
    ShowFitName();
    UpdateEstimates();
}

void Tf4interpolate::UpdateEstimates()
{
    ::UpdateEstimates(Results);
}

void Tf4interpolate::InterpolateStraightLine()
{
    ::InterpolateStraightLine(Results);
}

void Tf4interpolate::FormShow()
{
    TakeWindowPosition(*this);
    // Must come before any update, since UpdateEstimates reads X back from this box.
    ShowXInput();
    if (SyncRadiosOnShow)
        SelectDataSetRadio();
    // BeforeEntry holds the radio back for a single show; from here on a plain show selects it
    // again.
    SyncRadiosOnShow = true;
    ShowFitName();
    // The straight-line search compares neighbouring rows, so cleaning and sorting come before the
    // update. An update started by the radio above may have used the old order, and this one
    // replaces its results.
    CompactGrid();
    SortGridByX();
    UpdateEstimates();
    SetCaption("Interpolate - " + DocFileName);
}

void Tf4interpolate::FormHide()
{
    StoreWindowPosition(*this);
    // Keeps a typed X in InterpolateX, from which the next show fills the box.
    ReadXInput();
}

void Tf4interpolate::RadioButton1Click()
{
    DataSetChanged();
}

void Tf4interpolate::FitButtonClick(int button)
{
    ChooseFit(FitButtonCode(button), Results);
}

void Tf4interpolate::Edit1Exit()
{
    ReadXInput();
}

void Tf4interpolate::Edit1KeyPress(char key)
{
    // Needs no exit from the box first, because the update itself reads the typed X.
    if (key == EnterKey)
        UpdateEstimates();
}

void Tf4interpolate::Interpolate1Click()
{
    UpdateEstimates();
}

void Tf4interpolate::CopyCoefficients1Click()
{
    CopyCoefficients(Results);
}

void Tf4interpolate::CopyYEstimates1Click()
{
    CopyYEstimates(Results);
}

// Works as a pair with AfterEntry: the show leaves the radios alone and AfterEntry selects the
// right one once the window is up.
void Tf4interpolate::BeforeEntry()
{
    SyncRadiosOnShow = false;
}

void Tf4interpolate::AfterEntry()
{
    SelectDataSetRadio();
}

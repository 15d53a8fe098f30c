/*
 * Builds the settings window and keeps its radios in step with CurrentDataSet and GraphType. The
 * Select methods copy these globals to the radios and the Read methods copy the clicked radio
 * back, always for the current data set. The number boxes belong to SettingsBoxes and are checked
 * when the user leaves by the Window menu; titles and scale values are stored when the window
 * hides. A switch to this window selects the radios after the show, any other show selects them
 * during it.
 */
#include "Settings.h"

#include "AutoScale.h"
#include "Documents.h"
#include "Windows.h"
#include "dataC/Grid.h"
#include "graC.h"

#include "platform/Dialogs.h"
#include "platform/NumberText.h"

#include <QMenu>

namespace {

struct BoxPlace {
    const char* label;
    int labelLeft, labelTop;
    int boxLeft, boxTop, width;
};

// The number is the key in RadioButtons and also the value stored: 1 to 4 as CurrentDataSet, the
// others as a GraphType code.
struct RadioPlace {
    int number;
    const char* caption;
    int left, top, width;
};

const int GraphTypeOrder[] = {5, 6, 7, 8, 17, 18, 19, 20, 21, 22, 23, 24};

// Codes without a radio, such as 9 to 16, must be kept from RadioButtons.at, which throws on a
// missing key.
bool HasGraphTypeRadio(int code)
{
    return (code >= 5 && code <= 8) || (code >= 17 && code <= 24);
}

} // namespace

Tf3settings::Tf3settings() : TSecondaryWindow("Settings", clMoneyGreen)
{
    // Boxes and places pair up by index, so both lists must keep the same order: index 3 is Edit4
    // with Ymax, index 7 is Edit8 with the Y grid count.
    TEdit* boxes[] = {&Edit1, &Edit2, &Edit3, &SettingsBoxes.Edit4, &SettingsBoxes.Edit5,
                      &SettingsBoxes.Edit6, &SettingsBoxes.Edit7, &SettingsBoxes.Edit8, &SettingsBoxes.Edit9};
    const BoxPlace places[] = {
        {"Main Title", 55, 8, 54, 24, 393},     {"Y - Axis Title", 55, 64, 54, 80, 393},
        {"X - Axis Title", 55, 120, 54, 136, 393}, {"Ymax Value", 55, 192, 54, 208, 123},
        {"Xmax Value", 55, 248, 54, 264, 123},  {"Ymin Value", 199, 192, 198, 208, 123},
        {"Xmin Value", 199, 248, 198, 264, 123}, {"Y Grid 1-40", 367, 192, 394, 208, 28},
        {"X Grid 1-40", 367, 248, 394, 264, 28},
    };
    QWidget* previous = nullptr;
    for (int i = 0; i < 9; ++i) {
        new TLabel(Client(), places[i].label, places[i].labelLeft, places[i].labelTop);
        auto* box = new TEditBox(Client(), *boxes[i], places[i].boxLeft, places[i].boxTop, places[i].width);
        // Chains each box to the one before it, so Tab follows the table order and not the screen
        // layout.
        if (previous)
            setTabOrder(previous, box);
        previous = box;
    }

    auto* dataSets = new TGroupBox(Client(), "Data Set", 18, 345, 81, 145);
    auto* graphTypes = new TGroupBox(Client(), "Graph Type", 128, 344, 353, 145);
    SetBackground(dataSets, clYellow);
    SetBackground(graphTypes, clYellow);
    const RadioPlace dataSetPlaces[] = {{1, "Y1", 16, 32, 50}, {2, "Y2", 16, 58, 50}, {3, "Y3", 16, 84, 50},
                                        {4, "Y4", 16, 111, 50}};
    const TColor dataSetColors[] = {clBlue, clRed, clGreen, clBlack};
    for (const RadioPlace& place : dataSetPlaces) {
        auto* radio = new TRadioButton(dataSets, place.caption, place.left, place.top, place.width);
        radio->SetColor(dataSetColors[place.number - 1]);
        radio->SetFontColor(clWhite);
        radio->setChecked(place.number == 1);
        radio->OnClick = [this] { RadioButton1Click(); };
        RadioButtons[place.number] = radio;
    }
    // The doubled ampersand in "Bar && Line" shows as a single one; a lone ampersand would mark a
    // shortcut key.
    const RadioPlace graphTypePlaces[] = {
        {5, "Line", 7, 32, 50},           {6, "Bar", 7, 58, 50},
        {7, "Bar && Line", 7, 84, 89},    {8, "Only Points", 7, 111, 100},
        {17, "Linear Fit", 117, 32, 108}, {18, "2nd Order Fit", 117, 58, 108},
        {19, "3rd Order Fit", 117, 84, 108}, {20, "4th Order Fit", 117, 111, 108},
        {21, "5th Order Fit", 236, 32, 108}, {22, "Power Fit", 237, 58, 108},
        {23, "Exp Fit", 237, 84, 108},    {24, "Log Fit", 237, 111, 108},
    };
    for (const RadioPlace& place : graphTypePlaces) {
        auto* radio = new TRadioButton(graphTypes, place.caption, place.left, place.top, place.width);
        radio->setChecked(place.number == 5);
        radio->OnClick = [this] { RadioButton5Click(); };
        RadioButtons[place.number] = radio;
    }

    QMenu* file = AddMenu("&File");
    // New and Open act on the document's globals, so the radios are selected again afterwards from
    // CurrentDataSet and its graph type.
    AddItem(file, "&New", [this] {
        NewGraph();
        SelectDataSetRadio();
        SelectGraphTypeRadio();
    });
    AddItem(file, "&Open", [this] {
        OpenDocument();
        SelectDataSetRadio();
        SelectGraphTypeRadio();
    });
    AddItem(file, "&Save", CleanAndSaveDocument);
    AddItem(file, "E&xit", ExitProgram);
    AddBarCommand("&Auto", AutoScaleCommand);
    AddWindowMenu(*this, WindowIndex::Settings);
}

// Checks all six boxes even after a failure, so every bad entry is marked in one pass and a single
// message follows. The marker replaces the typed text, and the focus goes last to the last failing
// box.
bool Tf3settings::ValidateEntries()
{
    bool passed = true;
    Extended value;
    for (TEdit* box : {&SettingsBoxes.Edit4, &SettingsBoxes.Edit5, &SettingsBoxes.Edit6, &SettingsBoxes.Edit7}) {
        if (!ValAccepts(box->Text(), value)) {
            box->SetText("ERROR");
            box->SetFocus();
            passed = false;
        }
    }
    for (TEdit* box : {&SettingsBoxes.Edit8, &SettingsBoxes.Edit9}) {
        const std::string& text = box->Text();
        // The range tests rely on ValAccepts having accepted the text first. The grid counts are
        // later read with StrToInt, so a decimal point is refused even for a whole value: "40"
        // passes, while "41" and "5.0" fail.
        const bool valid = ValAccepts(text, value) && value >= 1 && value <= 40 && text.find('.') == std::string::npos;
        if (!valid) {
            box->SetText("ER");
            box->SetFocus();
            passed = false;
        }
    }
    if (!passed)
        Dialogs().MessageDlg("Data entry error please correct.", mtError, mbOK);
    return passed;
}

void Tf3settings::SelectDataSetRadio()
{
    if (CurrentDataSet >= 1 && CurrentDataSet <= 4)
        RadioButtons.at(CurrentDataSet)->SetChecked(true);
}

// Leaves the radios as they are when the data set is outside 1 to 4 or its code has no radio.
void Tf3settings::SelectGraphTypeRadio()
{
    if (CurrentDataSet < 1 || CurrentDataSet > 4)
        return;
    const int code = GraphType[CurrentDataSet];
    if (HasGraphTypeRadio(code))
        RadioButtons.at(code)->SetChecked(true);
}

// With no radio checked, CurrentDataSet keeps its value.
void Tf3settings::ReadDataSetRadio()
{
    for (int number = 1; number <= 4; ++number)
        if (RadioButtons.at(number)->Checked()) {
            CurrentDataSet = number;
            return;
        }
}

// Changes the code of the current data set only; the other three keep theirs.
void Tf3settings::ReadGraphTypeRadio()
{
    if (CurrentDataSet < 1 || CurrentDataSet > 4)
        return;
    for (int code : GraphTypeOrder)
        if (RadioButtons.at(code)->Checked()) {
            GraphType[CurrentDataSet] = code;
            return;
        }
}

// The leading :: picks the free function; without it this method would call itself forever. The
// three methods below do the same.
void Tf3settings::ShowScaleValues()
{
    ::ShowScaleValues();
}

void Tf3settings::StoreScaleValues()
{
    ::StoreScaleValues();
}

void Tf3settings::ShowTitles()
{
    ::ShowTitles();
}

void Tf3settings::StoreTitles()
{
    ::StoreTitles();
}

bool Tf3settings::MayLeave()
{
    return ValidateEntries();
}

// Makes the coming FormShow skip the radios, which AfterEntry then selects once the window is
// shown.
void Tf3settings::BeforeEntry()
{
    SyncRadiosOnShow = false;
}

void Tf3settings::AfterEntry()
{
    SelectDataSetRadio();
    SelectGraphTypeRadio();
}

void Tf3settings::FormShow()
{
    TakeWindowPosition(*this);
    if (SyncRadiosOnShow) {
        SelectDataSetRadio();
        SelectGraphTypeRadio();
    }
    // The skip holds for one show only, so a later show outside a switch selects the radios again.
    SyncRadiosOnShow = true;
    SetCaption("Settings - " + DocFileName);
    ShowTitles();
}

// SwitchWindow hides the old window before it shows the new one, so the position stored here is
// ready for the next window to take.
void Tf3settings::FormHide()
{
    StoreWindowPosition(*this);
    StoreTitles();
    StoreScaleValues();
}



// The data set must be read first, because the graph type radio is chosen from it. If Y2 has code
// 6, clicking Y2 sets CurrentDataSet to 2 and then checks Bar.
void Tf3settings::RadioButton1Click()
{
    ReadDataSetRadio();
    SelectGraphTypeRadio();
}

void Tf3settings::RadioButton5Click()
{
    ReadGraphTypeRadio();
}

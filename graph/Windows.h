#pragma once

#include "platform/Forms.h"

class Tf1graph;
class Tf2data;
class Tf3settings;
class Tf4interpolate;
class Tf5help;

// The five windows, created once at start in this order.
extern Tf1graph* f1graph;
extern Tf2data* f2data;
extern Tf3settings* f3settings;
extern Tf4interpolate* f4interpolate;
extern Tf5help* f5help;

// The Window menus' switch: hides From, shows To at the shared position, and selects the
// radio buttons of the settings and interpolate windows after their show.
void SwitchWindow(TForm& from, TForm& to);
// Every Exit item ends the program through the main window's close.
void ExitProgram();
// The hide and show steps that every window shares: the shared position.
void StoreWindowPosition(const TForm& form);
void TakeWindowPosition(TForm& form);

// The Window menu of a window: the other four windows in the order graph, data, settings,
// interpolate, help, then "E&xit".
enum class WindowIndex { Graph, Data, Settings, Interpolate, Help };
void AddWindowMenu(TForm& form, WindowIndex own);

// The data, settings, interpolate and help windows: closing one by its title bar asks the
// save question once and then closes the main window.
class TSecondaryWindow : public TForm {
public:
    using TForm::TForm;

protected:
    bool FormCloseQuery() override;
    void FormClose() override;
};

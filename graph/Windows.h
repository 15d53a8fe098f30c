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

// The five windows in the order of the Window menus; the program's entry registers each as it
// creates it.
enum class WindowIndex { Graph, Data, Settings, Interpolate, Help };
class TProgramWindow;
void RegisterWindow(WindowIndex index, TProgramWindow* window);
TProgramWindow* WindowAt(WindowIndex index);

// A window of the program: the steps of a switch that only some windows take.
class TProgramWindow : public TForm {
public:
    using TForm::TForm;

    // Whether the window may be left through its Window menu.
    virtual bool MayLeave() { return true; }
    // Before and after the window's show when a switch brings it.
    virtual void BeforeEntry() {}
    virtual void AfterEntry() {}
};

// The Window menus' switch: hides From and shows To at the shared position, with To's entry
// steps around its show; nothing when From may not be left.
void SwitchWindow(TProgramWindow& from, TProgramWindow& to);
// Every Exit item ends the program through the main window's close.
void ExitProgram();
// The hide and show steps that every window shares: the shared position.
void StoreWindowPosition(const TForm& form);
void TakeWindowPosition(TForm& form);

// The Window menu of a window: the other four windows in the order graph, data, settings,
// interpolate, help, then "E&xit".
void AddWindowMenu(TProgramWindow& form, WindowIndex own);

// The captions of the data, settings and interpolate windows from DocFileName; the document
// commands reach it through their captions hook.
void SetDocumentCaptions();

// The data, settings, interpolate and help windows: closing one by its title bar asks the
// save question once and then closes the main window.
class TSecondaryWindow : public TProgramWindow {
public:
    using TProgramWindow::TProgramWindow;

protected:
    bool FormCloseQuery() override;
    void FormClose() override;
};

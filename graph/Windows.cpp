#include "Windows.h"

#include "Data.h"
#include "Documents.h"
#include "Graph.h"
#include "Help.h"
#include "Interpolate.h"
#include "Settings.h"
#include "graC.h"

#include "platform/Forms.h"

#include <utility>

void StoreWindowPosition(const TForm& form)
{
    WindowTop = form.Top();
    WindowLeft = form.Left();
}

void TakeWindowPosition(TForm& form)
{
    form.SetTop(WindowTop);
    form.SetLeft(WindowLeft);
}

void SwitchWindow(TForm& from, TForm& to)
{
    if (&from == f3settings && !f3settings->ValidateEntries())
        return;
    from.Hide();
    const bool selectsRadios = &to == f3settings || &to == f4interpolate;
    if (selectsRadios)
        SyncRadiosOnShow = false;
    to.Show();
    if (&to == f3settings) {
        f3settings->SelectDataSetRadio();
        f3settings->SelectGraphTypeRadio();
    } else if (&to == f4interpolate) {
        f4interpolate->SelectDataSetRadio();
    }
}

void ExitProgram()
{
    f1graph->Close();
}

namespace {

TForm* WindowAt(WindowIndex index)
{
    switch (index) {
    case WindowIndex::Graph: return f1graph;
    case WindowIndex::Data: return f2data;
    case WindowIndex::Settings: return f3settings;
    case WindowIndex::Interpolate: return f4interpolate;
    case WindowIndex::Help: return f5help;
    }
    return nullptr;
}

} // namespace

void AddWindowMenu(TForm& form, WindowIndex own)
{
    QMenu* menu = form.AddMenu("&Window");
    const std::pair<WindowIndex, const char*> targets[] = {
        {WindowIndex::Graph, "&Graph"},
        {WindowIndex::Data, "&Data"},
        {WindowIndex::Settings, "&Settings"},
        {WindowIndex::Interpolate, "&Interpolate"},
        {WindowIndex::Help, "&Help"},
    };
    for (const auto& [target, caption] : targets)
        if (target != own)
            form.AddItem(menu, caption, [&form, target = target] { SwitchWindow(form, *WindowAt(target)); });
    form.AddItem(menu, "E&xit", ExitProgram);
}

bool TSecondaryWindow::FormCloseQuery()
{
    if (!AskSaveFirst())
        return false;
    SaveQueryAnswered = true;
    return true;
}

void TSecondaryWindow::FormClose()
{
    ExitProgram();
}

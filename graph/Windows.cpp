/*
 * Keeps the table of registered windows and the steps they share: switching, the common position,
 * captions and exit. Menu items look up their target when clicked, so a menu can be built before
 * the other windows exist.
 */
#include "Windows.h"

#include "Documents.h"
#include "graC.h"

#include "platform/Forms.h"

#include <array>
#include <utility>

namespace {

// Indexed by the WindowIndex value; an entry is null until its window is registered.
std::array<TProgramWindow*, 5> Registered{};

} // namespace

void RegisterWindow(WindowIndex index, TProgramWindow* window)
{
    Registered[static_cast<std::size_t>(index)] = window;
}

TProgramWindow* WindowAt(WindowIndex index)
{
    return Registered[static_cast<std::size_t>(index)];
}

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

void SwitchWindow(TProgramWindow& from, TProgramWindow& to)
{
    if (!from.MayLeave())
        return;
    // Hiding comes first, so that a position stored on hide is there for the next window to take
    // on show.
    from.Hide();
    to.BeforeEntry();
    to.Show();
    to.AfterEntry();
}

void SetDocumentCaptions()
{
    WindowAt(WindowIndex::Data)->SetCaption("Data - " + DocFileName);
    WindowAt(WindowIndex::Settings)->SetCaption("Settings - " + DocFileName);
    WindowAt(WindowIndex::Interpolate)->SetCaption("Interpolate - " + DocFileName);
}

void ExitProgram()
{
    WindowAt(WindowIndex::Graph)->Close();
}

void AddWindowMenu(TProgramWindow& form, WindowIndex own)
{
    QMenu* menu = form.AddMenu("&Window");
    const std::pair<WindowIndex, const char*> targets[] = {
        {WindowIndex::Graph, "&Graph"},
        {WindowIndex::Data, "&Data"},
        {WindowIndex::Settings, "&Settings"},
        {WindowIndex::Interpolate, "&Interpolate"},
        {WindowIndex::Help, "&Help"},
    };
    // The lambda holds the form by reference, so the form must outlive its menu; the target is
    // copied.
    for (const auto& [target, caption] : targets)
        if (target != own)
            form.AddItem(menu, caption, [&form, target = target] { SwitchWindow(form, *WindowAt(target)); });
    form.AddItem(menu, "E&xit", ExitProgram);
}

bool TSecondaryWindow::FormCloseQuery()
{
    if (!AskSaveFirst())
        return false;
    // Records the answer before FormClose goes on to close the main window, so the question need
    // not come twice.
    SaveQueryAnswered = true;
    return true;
}

void TSecondaryWindow::FormClose()
{
    ExitProgram();
}

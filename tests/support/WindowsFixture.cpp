/*
 * Surrounds the program's windows with temporary folders for registry and drives, named by
 * environment variables, and works their menus by caption. SetUp points the variables at the
 * folders before a test calls Create, and TearDown takes everything down in reverse.
 */
#include "WindowsFixture.h"

#include "graph/Graph.h"
#include "graph/dataC/Grid.h"

#include "platform/Forms.h"
#include "platform/QtText.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void WindowsFixture::SetUp()
{
    registry_ = std::make_unique<TempDir>();
    registryVariable_ = std::make_unique<ScopedEnv>("LUMISTREL_REGISTRY", registry_->Path());
    drives_ = std::make_unique<TempDir>();
    drivesVariable_ = std::make_unique<ScopedEnv>("LUMISTREL_DRIVES", drives_->Path());
    ResetDocumentState();
    // The grid is no member of the fixture, so it would carry its content into the next test.
    sgrid = TStringGrid();
}

void WindowsFixture::TearDown()
{
    // The windows go while both variables still name existing folders; after that each variable
    // goes before its folder.
    Destroy();
    drivesVariable_.reset();
    drives_.reset();
    registryVariable_.reset();
    registry_.reset();
}

void WindowsFixture::Create(const std::vector<std::string>& arguments)
{
    CreateWindows(arguments);
    created_ = true;
}

void WindowsFixture::Destroy()
{
    // The flag lets TearDown call this again after a test has already destroyed the windows.
    if (created_)
        DestroyWindows();
    created_ = false;
}

QAction* WindowsFixture::MenuItem(TForm& form, const std::string& heading, const std::string& item)
{
    for (QAction* top : form.MenuBar()->actions()) {
        // A matching heading without the item does not end the search; later headings are still
        // tried.
        if (top->text() != ToQString(heading))
            continue;
        if (item.empty())
            return top;
        if (QMenu* menu = top->menu())
            for (QAction* action : menu->actions())
                if (action->text() == ToQString(item))
                    return action;
    }
    // The failure is recorded here, so Choose does nothing more on null.
    ADD_FAILURE() << "no menu item " << heading << " > " << item;
    return nullptr;
}

void WindowsFixture::Choose(TForm& form, const std::string& heading, const std::string& item)
{
    if (QAction* action = MenuItem(form, heading, item))
        action->trigger();
}

void WindowsFixture::ChooseExit(TForm& window, bool byTitleBar)
{
    if (byTitleBar)
        window.close();
    else if (&window == f1graph)
        Choose(window, "&File", "E&xit");
    else
        Choose(window, "&Window", "E&xit");
}

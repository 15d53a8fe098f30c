#include "WindowsFixture.h"

#include "graph/dataC/Grid.h"

#include "platform/Forms.h"
#include "platform/QtText.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <cstdlib>

void WindowsFixture::SetUp()
{
    registry_ = std::make_unique<TempDir>();
    const char* saved = std::getenv("LUMISTREL_REGISTRY");
    hadRegistry_ = saved != nullptr;
    savedRegistry_ = saved ? saved : "";
    setenv("LUMISTREL_REGISTRY", registry_->Path().c_str(), 1);
    ResetDocumentState();
    sgrid = TStringGrid();
}

void WindowsFixture::TearDown()
{
    Destroy();
    if (hadRegistry_)
        setenv("LUMISTREL_REGISTRY", savedRegistry_.c_str(), 1);
    else
        unsetenv("LUMISTREL_REGISTRY");
    registry_.reset();
}

void WindowsFixture::Create(const std::vector<std::string>& arguments)
{
    CreateWindows(arguments);
    created_ = true;
}

void WindowsFixture::Destroy()
{
    if (created_)
        DestroyWindows();
    created_ = false;
}

QAction* WindowsFixture::MenuItem(TForm& form, const std::string& heading, const std::string& item)
{
    for (QAction* top : form.MenuBar()->actions()) {
        if (top->text() != ToQString(heading))
            continue;
        if (item.empty())
            return top;
        if (QMenu* menu = top->menu())
            for (QAction* action : menu->actions())
                if (action->text() == ToQString(item))
                    return action;
    }
    ADD_FAILURE() << "no menu item " << heading << " > " << item;
    return nullptr;
}

void WindowsFixture::Choose(TForm& form, const std::string& heading, const std::string& item)
{
    if (QAction* action = MenuItem(form, heading, item))
        action->trigger();
}

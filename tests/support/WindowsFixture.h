#pragma once

#include "ScopedEnv.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"

#include "graph/Program.h"
#include "graph/graC.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class QAction;
class TForm;

// The five windows created in-process against a fresh settings hive and fresh drives (an
// empty LUMISTREL_DRIVES folder), with every question answered by the script. The windows are destroyed (and the key written) at the end, or
// earlier by Destroy().
class WindowsFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Create(const std::vector<std::string>& arguments = {});
    void Destroy();
    bool Created() const { return created_; }

    // The menu item of a form by the captions of its heading and item ("&Window", "&Data"),
    // or of a command on the bar itself (item empty).
    static QAction* MenuItem(TForm& form, const std::string& heading, const std::string& item = {});
    static void Choose(TForm& form, const std::string& heading, const std::string& item = {});
    // Leaves the program from the window: by its title bar, or by its menu's Exit.
    static void ChooseExit(TForm& window, bool byTitleBar);

    const std::string& RegistryFolder() const { return registry_->Path(); }
    const std::string& Drives() const { return drives_->Path(); }

    ScriptedDialogs dialogs;

private:
    std::unique_ptr<TempDir> registry_, drives_;
    std::unique_ptr<ScopedEnv> registryVariable_, drivesVariable_;
    bool created_ = false;
};

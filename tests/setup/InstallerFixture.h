#pragma once

#include "setup/Installu.h"
#include "setup/ShellLinkUtil.h"
#include "tests/platform/DrivesFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The install set, in the order of the copies.
inline const std::vector<std::string> InstallSet = {"Lumistrel.orv", "Graph Readme.txt", "Lumistrel Help.txt",
                                                     "Pocket Help.txt", "Lumistrel.exe"};

inline const std::string AllUsers = "C:\\Documents and Settings\\All Users";
inline const std::string StartMenuFolder = AllUsers + "\\Start Menu\\Programs\\Orvik Graphics\\";
inline const std::string DesktopFolder = AllUsers + "\\Desktop\\";
inline const std::string StartMenuBelowDrives = "c:/Documents and Settings/All Users/Start Menu/Programs/Orvik Graphics";
inline const std::string DesktopBelowDrives = "c:/Documents and Settings/All Users/Desktop";

inline const std::string Proposed = "Enter desired Orvik Lumistrel directory path.";
inline const std::string Incomplete = "Orvik Lumistrel installation may not be complete.";
inline const std::string FilesMissing = "Some Orvik Lumistrel files may be missing.";

// The window's states as InstallerTest::WindowState tells them.
inline const std::string Ready = "Install, Cancel";
inline const std::string CopyFailedState = "Continue, Cancel";
inline const std::string Done = "OK, read-only Edit1, focus on OK";
// A run that an error stopped: Cancel stays hidden.
inline const std::string Stopped = "Install";

// The installer's window, offscreen and shown, on fresh drives (LUMISTREL_DRIVES) and a fresh
// registry (LUMISTREL_REGISTRY), started in a current folder that holds an install set of
// small files; every question is answered by the script.
// Public: the rows of the tables arrange and check through it.
class InstallerTest : public testing::Test {
public:
    InstallerTest();
    ~InstallerTest() override;

    // The five files, each holding its name after Prefix, in a new folder below the temporary
    // one; its host path.
    std::string MakeInstallSet(const std::string& folder, const std::string& prefix);
    void OpenWindow();
    // Install or Continue, clicked as the user clicks it: inside the default handler.
    void ClickInstall();

    std::string OnDrives(const std::string& below) const { return drives + "/" + below; }
    void MakeFolder(const std::string& below) const { std::filesystem::create_directories(OnDrives(below)); }
    std::string RegistryFolder() const { return dir.File("registry"); }

    // What the window shows: Ready, Copy failed, Done, or none of them.
    std::string WindowState() const;
    // The questions and boxes as "information OK: text", "confirmation Yes No: text",
    // "error box Caption|text".
    std::vector<std::string> Shown() const;

    TempDir dir;
    const std::string drives = std::filesystem::canonical(dir.Path()).string() + "/drives";
    ScopedEnv drivesVariable{"LUMISTREL_DRIVES", drives};
    ScopedEnv registryVariable{"LUMISTREL_REGISTRY", dir.File("registry")};
    const std::string installSet = MakeInstallSet("set", "");
    std::optional<CurrentFolder> here{installSet};
    ScriptedDialogs dialogs;
    // COM for the thread, as the program's start initialises it.
    ShellLinkUtilScope com;
    std::unique_ptr<TForm1> window;
};

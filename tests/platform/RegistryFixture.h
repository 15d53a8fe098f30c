/*
 * Gives each registry test a store in a temporary folder and helpers to look at what it leaves
 * there. The fixture points LUMISTREL_REGISTRY at the folder, so a TRegistry made in a test works
 * on files the test can write and read back whole.
 */
#pragma once

#include "platform/Registry.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

inline std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no set order, and tests compare the list whole.
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ERegistryException& error) {
        return error.Message();
    }
    return "no error";
}

inline const std::string UserKey = "\\Software\\Orvik\\Lumistrel";
inline const std::string Head = "REGEDIT4\r\n\r\n";
inline const std::string UserKeyLines = "[HKEY_CURRENT_USER\\Software]\r\n\r\n"
                                        "[HKEY_CURRENT_USER\\Software\\Orvik]\r\n\r\n"
                                        "[HKEY_CURRENT_USER\\Software\\Orvik\\Lumistrel]\r\n";

// A registry folder of its own; the notices of the store go to the scripted dialogs.
class RegistryTest : public testing::Test {
protected:
    std::string HiveFile(const char* root = "HKEY_CURRENT_USER") const { return dir.File(std::string(root) + ".reg"); }
    std::string HiveText() const { return ReadWholeFile(HiveFile()); }

    // Declared before the environment variable, whose initialiser takes this folder's path;
    // members are constructed in the order they are declared.
    TempDir dir;
    ScopedEnv folder{"LUMISTREL_REGISTRY", dir.Path()};
    ScriptedDialogs dialogs;
};

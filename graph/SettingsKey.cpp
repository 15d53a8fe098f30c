/*
 * Carries the window position and the document name between runs through the registry.
 * ReadSettingsKey fills the globals at start and lets a command-line document override the stored
 * one; WriteSettingsKey saves them at exit.
 */
#include "SettingsKey.h"

#include "dataC/FileName.h"
#include "graC.h"

#include "platform/FilePaths.h"
#include "platform/Registry.h"

namespace {

// Creates the key on first use, so a failure to open it is a real error and is thrown.
void OpenSettingsKey(TRegistry& registry)
{
    registry.SetRootKey(HKEY_CURRENT_USER);
    if (!registry.KeyExists(UserSettingsKey))
        registry.CreateKey(UserSettingsKey);
    if (!registry.OpenKey(UserSettingsKey, false))
        throw ERegistryException(std::string("Failed to open key ") + UserSettingsKey);
}

} // namespace

void ReadSettingsKey(const std::vector<std::string>& arguments)
{
    try {
        TRegistry registry;
        OpenSettingsKey(registry);
        // The presence of myTop stands for both position values; without it the defaults are
        // written.
        if (registry.ValueExists("myTop")) {
            WindowTop = registry.ReadInteger("myTop");
            WindowLeft = registry.ReadInteger("myLeft");
        } else {
            registry.WriteInteger("myTop", 3);
            registry.WriteInteger("myLeft", 150);
        }
        if (registry.ValueExists("PathName"))
            DocPathName = registry.ReadString("PathName");
        if (registry.ValueExists("FileName"))
            DocFileName = registry.ReadString("FileName");
        // A path with spaces may arrive in pieces, so they are joined again: "My" and "graph.txt"
        // give "My graph.txt" once the last space is removed.
        if (!arguments.empty() && !arguments.front().empty()) {
            std::string path;
            for (const std::string& argument : arguments)
                path += argument + " ";
            path.pop_back();
            // Relative to the folder the program was started in, which a later dialog may change.
            path = ExpandFileName(path);
            DocPathName = path;
            DocFileName = ExtractFileName(path);
        }
    } catch (const Exception&) {
        // Document names read before the error are kept.
        WindowTop = 3;
        WindowLeft = 150;
    }
}

void WriteSettingsKey(int top, int left)
{
    TRegistry registry;
    OpenSettingsKey(registry);
    registry.WriteInteger("myTop", top);
    registry.WriteInteger("myLeft", left);
    registry.WriteString("PathName", DocPathName);
    // The name is taken from the path when there is one, so the two stored values agree.
    registry.WriteString("FileName", DocPathName.empty() ? DocFileName : ExtractFileName(DocPathName));
    // The four values reach the store here, together; freeing the object would drop the error.
    registry.CloseKey();
}

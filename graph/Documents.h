#pragma once

#include "platform/Dialogs.h"

#include <functional>
#include <string>

// The document commands that the graph, data and settings windows share.

// The type of a file from its name: from the name's first "." on, at most four characters,
// upper-cased (".ORV", ".GRA", ".BMP"); folders do not count.
std::string TypeExtension(const std::string& path);
// DocFileName up to its first "."; empty when it has none.
std::string DefaultDialogName();
// A file dialog of the document commands, proposing DefaultDialogName.
TFileDialogOptions DocumentDialogOptions(const std::string& title, const std::string& filter,
                                         const std::string& defaultExt, bool overwritePrompt);

// DocPathName := Path and DocFileName := its file-name part.
void SetDocumentName(const std::string& path);
// Tells the windows that show DocFileName in their captions; they set the hook.
void ShowDocumentCaptions();
void SetDocumentCaptionsHook(std::function<void()> hook);

// Asks "Do you first want to save current graph?" and saves on Yes. True: the caller may go on.
bool AskSaveFirst();
void NewGraph();
void OpenDocument();
void SaveDocument();
// The Save items of the data and settings windows: the grid cleaned and sorted, then saved.
void CleanAndSaveDocument();

// The start-up document, once, at the graph window's first show.
void OpenStartupDocument();

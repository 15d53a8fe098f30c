#pragma once

#include <string>

// The document commands that the graph, data and settings windows share.

// The type of a file from its name: from the name's first "." on, at most four characters,
// upper-cased (".ORV", ".GRA", ".BMP"); folders do not count.
std::string TypeExtension(const std::string& path);
// DocFileName up to its first "."; empty when it has none.
std::string DefaultDialogName();

// Asks "Do you first want to save current graph?" and saves on Yes. True: the caller may go on.
bool AskSaveFirst();
void NewGraph();
void OpenDocument();
void SaveDocument();
// Saves the graph window's picture as a bitmap, or exports a GRA file.
void SaveImageAs();

// The captions of the data, settings and interpolate windows from DocFileName.
void SetDocumentCaptions();
// The start-up document, once, at the graph window's first show.
void OpenStartupDocument();

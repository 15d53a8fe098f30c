/*
 * Runs the document commands: new, open, save and the start-up load, on the global grid, scales,
 * titles and names. New and Open first pass through AskSaveFirst, which can lead into
 * CleanAndSaveDocument and its file dialog. DocFileName and DocPathName are the shared state:
 * dialogs propose a name from the first and loading at start uses both. Windows learn of a new
 * name through one hook, so a command changes the name before it calls ShowDocumentCaptions.
 */
#include "Documents.h"

#include "dataC/FileName.h"
#include "dataC/GraFile.h"
#include "dataC/Grid.h"
#include "dataC/OrvFile.h"
#include "graC.h"

#include <algorithm>
#include <cctype>

namespace {

// Empty until SetDocumentCaptionsHook runs. There is one slot, so a second hook replaces the
// first.
std::function<void()> DocumentCaptionsHook;

} // namespace

std::string TypeExtension(const std::string& path)
{
    const std::string name = ExtractFileName(path);
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos)
        return {};
    // "demo.orvx" gives ".ORV" and "a.b.orv" gives ".B.O", because the cut starts at the first dot
    // and takes four characters.
    std::string type = name.substr(dot, 4);
    // The lambda takes unsigned char because toupper is undefined for negative values, which a
    // plain char above 127 may have.
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
    return type;
}

std::string DefaultDialogName()
{
    const std::size_t dot = DocFileName.find('.');
    return dot == std::string::npos ? std::string() : DocFileName.substr(0, dot);
}

TFileDialogOptions DocumentDialogOptions(const std::string& title, const std::string& filter,
                                         const std::string& defaultExt, bool overwritePrompt)
{
    TFileDialogOptions options;
    options.Title = title;
    options.Filter = filter;
    options.DefaultExt = defaultExt;
    options.FileName = DefaultDialogName();
    options.OverwritePrompt = overwritePrompt;
    return options;
}

void SetDocumentName(const std::string& path)
{
    DocFileName = ExtractFileName(path);
    DocPathName = path;
}

void ShowDocumentCaptions()
{
    // Calling an empty std::function throws, so captions asked for before the hook is set are
    // passed over.
    if (DocumentCaptionsHook)
        DocumentCaptionsHook();
}

void SetDocumentCaptionsHook(std::function<void()> hook)
{
    DocumentCaptionsHook = std::move(hook);
}

// An answer other than Yes or No returns false, and the caller must then leave the document as it
// is.
bool AskSaveFirst()
{
    switch (Dialogs().MessageDlg("Do you first want to save current graph?", mtWarning, mbYesNoCancel)) {
    case mrYes:
        // Rows typed below the counted ones reach the file, as with the Save items.
        CleanAndSaveDocument();
        return true;
    case mrNo:
        return true;
    default:
        return false;
    }
}

void NewGraph()
{
    if (!AskSaveFirst())
        return;
    ClearDataGrid();
    NumRows = 0;
    Xmax = 100;
    Xmin = 0;
    Ymax = 1600;
    Ymin = 0;
    XGridCount = 8;
    YGridCount = 8;
    XLabelDivisions = 4;
    YLabelDivisions = 4;
    CurrentDataSet = 1;
    FitType = 0;
    DocFileName = DefaultDocFileName;
    MainTitle = DefaultMainTitle;
    YAxisTitle = DefaultYAxisTitle;
    XAxisTitle = DefaultXAxisTitle;
    ShowDocumentCaptions();
    ShowScaleValues();
    ShowTitles();
    // With each set back to a plain line, no earlier fit choice carries over to the new graph.
    GraphType.Fill(gtLine);
}

void OpenDocument()
{
    if (!AskSaveFirst())
        return;
    const std::optional<std::string> path = Dialogs().ExecuteOpen(
        DocumentDialogOptions("Open ORV or GRA File", "ORV Files|*.orv|GRA Files|*.gra", "*.orv|*.gra", false));
    if (!path)
        return;
    const std::string type = TypeExtension(*path);
    // Checked before the names change, so a file of another type leaves the current document
    // untouched.
    if (type != ".ORV" && type != ".GRA")
        return;
    SetDocumentName(*path);
    if (type == ".ORV")
        LoadOrvFile(*path);
    else
        LoadGraFile(*path);
    ShowDocumentCaptions();
    ShowTitles();
}

void SaveDocument()
{
    const std::optional<std::string> path =
        Dialogs().ExecuteSave(DocumentDialogOptions("Save ORV File", "ORV Files|*.orv", "*.orv", true));
    if (!path || TypeExtension(*path) != ".ORV")
        return;
    // Named only once written: exit stores DocPathName, and the next start would open a file
    // that a failed save never wrote.
    SaveOrvFile(*path);
    SetDocumentName(*path);
    ShowDocumentCaptions();
}

// The grid is compacted and sorted before the dialog opens, so this has happened even when the
// user then cancels.
void CleanAndSaveDocument()
{
    CompactGrid();
    SortGridByX();
    SaveDocument();
}

void OpenStartupDocument()
{
    if (!OpenDocAtStart)
        return;
    // Cleared before the load: FormShow calls this on every show, and a second load would
    // overwrite edits made since.
    OpenDocAtStart = false;
    const std::string type = TypeExtension(DocFileName);
    if (type == ".ORV")
        LoadOrvFile(DocPathName);
    else if (type == ".GRA")
        LoadGraFile(DocPathName);
    ShowDocumentCaptions();
}

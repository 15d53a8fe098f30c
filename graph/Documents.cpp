#include "Documents.h"

#include "Data.h"
#include "Graph.h"
#include "Interpolate.h"
#include "Settings.h"
#include "Windows.h"
#include "dataC/FileName.h"
#include "dataC/GraFile.h"
#include "dataC/Grid.h"
#include "dataC/OrvFile.h"
#include "graC.h"

#include "platform/Dialogs.h"

#include <algorithm>
#include <cctype>

std::string TypeExtension(const std::string& path)
{
    const std::string name = ExtractFileName(path);
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos)
        return {};
    std::string type = name.substr(dot, 4);
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
    return type;
}

std::string DefaultDialogName()
{
    const std::size_t dot = DocFileName.find('.');
    return dot == std::string::npos ? std::string() : DocFileName.substr(0, dot);
}

bool AskSaveFirst()
{
    switch (Dialogs().MessageDlg("Do you first want to save current graph?", mtWarning, mbYesNoCancel)) {
    case mrYes:
        // Rows typed below the counted ones reach the file, as with the Save items.
        CompactGrid();
        SortGridByX();
        SaveDocument();
        return true;
    case mrNo:
        return true;
    default:
        return false;
    }
}

void SetDocumentCaptions()
{
    f2data->SetCaption("Data - " + DocFileName);
    f3settings->SetCaption("Settings - " + DocFileName);
    f4interpolate->SetCaption("Interpolate - " + DocFileName);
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
    f2data->SetCaption("Data - " + DocFileName);
    f3settings->SetCaption("Settings - " + DocFileName);
    f3settings->ShowScaleValues();
    f3settings->ShowTitles();
    f4interpolate->SetCaption("Interpolate - " + DocFileName);
    GraphType.Fill(gtLine);
}

void OpenDocument()
{
    if (!AskSaveFirst())
        return;
    TFileDialogOptions options;
    options.Title = "Open ORV or GRA File";
    options.Filter = "ORV Files|*.orv|GRA Files|*.gra";
    options.DefaultExt = "*.orv|*.gra";
    options.FileName = DefaultDialogName();
    const std::optional<std::string> path = Dialogs().ExecuteOpen(options);
    if (!path)
        return;
    const std::string type = TypeExtension(*path);
    if (type != ".ORV" && type != ".GRA")
        return;
    DocFileName = ExtractFileName(*path);
    DocPathName = *path;
    if (type == ".ORV")
        LoadOrvFile(*path);
    else
        LoadGraFile(*path);
    SetDocumentCaptions();
    f3settings->ShowTitles();
}

void SaveDocument()
{
    TFileDialogOptions options;
    options.Title = "Save ORV File";
    options.Filter = "ORV Files|*.orv";
    options.DefaultExt = "*.orv";
    options.FileName = DefaultDialogName();
    options.OverwritePrompt = true;
    const std::optional<std::string> path = Dialogs().ExecuteSave(options);
    if (!path || TypeExtension(*path) != ".ORV")
        return;
    // Named only once written: exit stores DocPathName, and the next start would open a file
    // that a failed save never wrote.
    SaveOrvFile(*path);
    DocFileName = ExtractFileName(*path);
    DocPathName = *path;
    SetDocumentCaptions();
}

void SaveImageAs()
{
    TFileDialogOptions options;
    options.Title = "Save Image As BMP or File As GRA";
    options.Filter = "Bitmap Images|*.bmp|GRA Files Orvik Graphics v2.02|*.gra";
    options.DefaultExt = "*.bmp|*.gra";
    options.FileName = DefaultDialogName();
    options.OverwritePrompt = true;
    const std::optional<std::string> path = Dialogs().ExecuteSave(options);
    if (!path)
        return;
    const std::string type = TypeExtension(*path);
    if (type == ".BMP") {
        f1graph->SavePicture(*path);
    } else if (type == ".GRA") {
        SaveGraFile(*path);
        DocFileName = ExtractFileName(*path);
        DocPathName = *path;
    }
}

void OpenStartupDocument()
{
    if (!OpenDocAtStart)
        return;
    OpenDocAtStart = false;
    const std::string type = TypeExtension(DocFileName);
    if (type == ".ORV")
        LoadOrvFile(DocPathName);
    else if (type == ".GRA")
        LoadGraFile(DocPathName);
    SetDocumentCaptions();
}

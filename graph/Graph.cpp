/*
 * Runs the main window, from the menus to the picture on screen. New, Open and Auto change the
 * global document and then call Redraw, which draws the graph and copies GraphBitmap into picture_
 * and Image1. SavePicture writes picture_, so a bitmap file holds what was last shown. FormCreate
 * reads the settings and makes the bitmap; FormDestroy writes the settings back.
 */
#include "Graph.h"

#include "AutoScale.h"
#include "Documents.h"
#include "SettingsKey.h"
#include "Windows.h"
#include "dataC/Drawing.h"
#include "dataC/GraFile.h"
#include "dataC/Grid.h"
#include "graC.h"

#include "platform/Application.h"
#include "platform/BitmapFile.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"

#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>

Tf1graph::Tf1graph(const std::vector<std::string>& arguments) : TProgramWindow("Orvik Lumistrel v4.0", clWhite)
{
    // The client area is the Qt parent and deletes the label, so this class does not.
    Image1 = new QLabel(Client());
    Image1->setGeometry(0, 0, ClientWidth, ClientHeight);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QMenu* file = AddMenu("&File");
    AddItem(file, "&New", [this] {
        NewGraph();
        Redraw();
    });
    AddItem(file, "&Open", [this] {
        OpenDocument();
        Redraw();
    });
    AddItem(file, "&Save", SaveDocument);
    AddItem(file, "Save &As", [this] { SaveImageAs(); });
    AddItem(file, "Print &Graph", PrintGraphCommand);
    AddItem(file, "E&xit", [this] { Close(); });
    AddBarCommand("&Auto", [this] {
        AutoScaleCommand();
        Redraw();
    });
    AddWindowMenu(*this, WindowIndex::Graph);

    FormCreate(arguments);
}

Tf1graph::~Tf1graph()
{
    // A destructor is noexcept by default, so an exception escaping from it would end the program;
    // hence the call through Guarded.
    Guarded([this] { FormDestroy(); });
}

void Tf1graph::FormCreate(const std::vector<std::string>& arguments)
{
    ReadSettingsKey(arguments);
    SetTop(WindowTop);
    SetLeft(WindowLeft);
    FitCoef.Fill(FitCoefficients{});
    // Has to follow ReadSettingsKey, since DocPathName may be filled there. OpenStartupDocument
    // uses up the flag at the first show.
    OpenDocAtStart = !DocPathName.empty();
    GraphBitmap = std::make_unique<TBitmap>();
}

void Tf1graph::FormDestroy()
{
    WriteSettingsKey(Top(), Left());
    GraphBitmap.reset();
}

void Tf1graph::ShowPicture()
{
    // Without a bitmap the picture becomes a null image, which SavePicture then declines to write.
    picture_ = GraphBitmap ? GraphBitmap->Image() : QImage();
    Image1->setPixmap(QPixmap::fromImage(picture_));
}

void Tf1graph::Redraw()
{
    // Drawing comes first; the other way round, the window would show the previous graph.
    DrawGraph();
    ShowPicture();
}

void Tf1graph::SavePicture(const std::string& path) const
{
    if (!picture_.isNull())
        SaveBitmapFile(picture_, path);
}

void Tf1graph::SaveImageAs()
{
    const std::optional<std::string> path = Dialogs().ExecuteSave(DocumentDialogOptions(
        "Save Image As BMP or File As GRA", "Bitmap Images|*.bmp|GRA Files Orvik Graphics v2.02|*.gra",
        "*.bmp|*.gra", true));
    if (!path)
        return;
    const std::string type = TypeExtension(*path);
    // A bitmap export leaves the document's name alone, while a GRA export takes over the name.
    // Other types save nothing.
    if (type == ".BMP") {
        SavePicture(*path);
    } else if (type == ".GRA") {
        // Named only once written, as a saved document.
        SaveGraFile(*path);
        SetDocumentName(*path);
    }
}

void Tf1graph::FormShow()
{
    TakeWindowPosition(*this);
    // The load precedes compacting and sorting, so the first drawing already uses the cleaned rows
    // of the start-up file.
    OpenStartupDocument();
    CompactGrid();
    SortGridByX();
    Redraw();
}

void Tf1graph::FormHide()
{
    StoreWindowPosition(*this);
}

bool Tf1graph::FormCloseQuery()
{
    // Once SaveQueryAnswered is true, the question is not put again. Otherwise Cancel returns
    // false and refuses the close.
    return SaveQueryAnswered || AskSaveFirst();
}

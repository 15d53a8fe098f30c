/*
 * Builds the data window and connects its menus and K panel to the editing commands, which work on
 * the shared document grid rather than on the window. The constructor creates the controls and
 * then calls FormCreate, which hides the panel and sets up the grid. Showing the panel in a mode
 * colours its label, and the K button later reads that colour to choose between adding and
 * multiplying.
 */
#include "Data.h"

#include "AutoScale.h"
#include "DataEditing.h"
#include "Documents.h"
#include "GridClipboard.h"
#include "Windows.h"
#include "dataC/Grid.h"
#include "graC.h"

#include <QMenu>

Tf2data::Tf2data() : TSecondaryWindow("Data", clYellow)
{
    // The member is a view and hides the global of the same name, so the grid itself needs the
    // leading colons.
    sgrid = new TStringGridView(Client(), ::sgrid);
    sgrid->setGeometry(0, 40, ClientWidth, ClientHeight);

    const QFont panelFont = ControlFont(13, true);
    Button1 = new TButton(Client(), "K + Column", 86, 8, 129, 25);
    Label1 = new TLabel(Client(), "K =", 252, 12);
    Label1->resize(22, 16);
    Label1->SetColor(clYellow);
    EEdit1Box = new TEditBox(Client(), EEdit1, 278, 8, 137, 24);
    for (QWidget* control : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Label1),
                             static_cast<QWidget*>(EEdit1Box)})
        control->setFont(panelFont);
    // The label's colour is the stored mode: yellow adds K, any other colour multiplies.
    Button1->OnClick = [this] { ApplyKToColumn(EEdit1, Label1->Color() == clYellow); };
    sgrid->OnKeyUp = GridKeyUp;
    setTabOrder(sgrid, Button1);
    setTabOrder(Button1, EEdit1Box);

    QMenu* file = AddMenu("&File");
    AddItem(file, "&New", NewGraph);
    AddItem(file, "&Open", OpenDocument);
    AddItem(file, "&Save", CleanAndSaveDocument);
    AddItem(file, "E&xit", ExitProgram);
    QMenu* edit = AddMenu("&Edit");
    AddItem(edit, "Add &Rows", AddRows);
    AddItem(edit, "&Paste", Paste);
    AddItem(edit, "&Copy Cell", CopyCell);
    AddItem(edit, "Copy Co&lumn", CopyColumn);
    AddItem(edit, "Copy &All", CopyAll);
    AddItem(edit, "&Delete Cell", DeleteCell);
    AddItem(edit, "Delete Colu&mn", DeleteColumn);
    AddBarCommand("&Auto", AutoScaleCommand);
    QMenu* math = AddMenu("&Math");
    AddItem(math, "&Clear Math", [this] { HideKPanel(); });
    AddItem(math, "&K  +  Column", [this] { ShowKPanel(clYellow, "K + Column"); });
    AddItem(math, "&K  *  Column", [this] { ShowKPanel(clMoneyGreen, "K * Column"); });
    AddWindowMenu(*this, WindowIndex::Data);

    // Comes last because it uses the controls created above.
    FormCreate();
}

void Tf2data::FormCreate()
{
    Button1->hide();
    EEdit1Box->hide();
    Label1->hide();
    sgrid->move(0, 0);
    InitDataGrid();
    sgrid->Refresh();
}

void Tf2data::ShowKPanel(TColor mode, const std::string& caption)
{
    // Cells that are not numbers are emptied first, as one would stop the K calculation partway
    // down the column.
    PrepareKColumn();
    Button1->show();
    EEdit1Box->show();
    Label1->show();
    Label1->SetColor(mode);
    // Makes room for the panel, whose controls end at 33 pixels.
    sgrid->move(0, 40);
    SetColor(mode);
    Button1->SetCaption(caption);
}

void Tf2data::HideKPanel()
{
    Button1->hide();
    EEdit1Box->hide();
    Label1->hide();
    sgrid->move(0, 0);
}

bool Tf2data::KPanelVisible() const
{
    // isHidden reports the button's own state, so a shown panel counts as visible even while the
    // window is closed.
    return !Button1->isHidden();
}

void Tf2data::FormShow()
{
    TakeWindowPosition(*this);
    // Set on each show, so the title picks up the current DocFileName.
    SetCaption("Data - " + DocFileName);
}

void Tf2data::FormHide()
{
    StoreWindowPosition(*this);
}



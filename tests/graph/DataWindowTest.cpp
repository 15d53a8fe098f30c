/*
 * Works the open data window through its menus, button and cell editor, and checks that the window
 * and the grid behind it stay in step. The K items of the Math menu set the panel's mode, which
 * shows in its colour and button caption, and the button then applies K in that mode. Changes to
 * the grid reach the view through the event loop, so tests that look at the view afterwards let
 * pending events run first.
 */
#include "graph/Data.h"
#include "graph/Graph.h"
#include "graph/Windows.h"
#include "graph/dataC/Grid.h"
#include "tests/support/WindowsFixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

namespace {

class DataWindow : public WindowsFixture {
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        Create();
        f1graph->Show();
        SwitchWindow(*f1graph, *f2data);
    }
};

TEST_F(DataWindow, KPanelModesAndClearMath)
{
    EXPECT_FALSE(f2data->KPanelVisible());
    EXPECT_EQ(f2data->sgrid->y(), 0);

    Choose(*f2data, "&Math", "&K  *  Column");
    EXPECT_TRUE(f2data->KPanelVisible());
    // The panel takes the top 40 pixels, so the grid's view starts below it.
    EXPECT_EQ(f2data->sgrid->geometry(), QRect(0, 40, 500, 538));
    EXPECT_EQ(f2data->Color(), clMoneyGreen);
    EXPECT_EQ(f2data->Label1->Color(), clMoneyGreen);
    EXPECT_EQ(f2data->Button1->Caption(), "K * Column");
    EXPECT_EQ(f2data->Button1->geometry(), QRect(86, 8, 129, 25));
    EXPECT_EQ(f2data->EEdit1Box->geometry(), QRect(278, 8, 137, 24));

    Choose(*f2data, "&Math", "&Clear Math");
    EXPECT_FALSE(f2data->KPanelVisible());
    EXPECT_EQ(f2data->sgrid->y(), 0);
    // Clear Math only hides the panel; the colour and caption of the last mode stay until another
    // K item is chosen.
    EXPECT_EQ(f2data->Color(), clMoneyGreen);
    EXPECT_EQ(f2data->Button1->Caption(), "K * Column");

    Choose(*f2data, "&Math", "&K  +  Column");
    EXPECT_EQ(f2data->Color(), clYellow);
    EXPECT_EQ(f2data->Label1->Color(), clYellow);
    EXPECT_EQ(f2data->Button1->Caption(), "K + Column");
}

TEST_F(DataWindow, KItemsCleanTheGridFirst)
{
    // The item must clear this cell as soon as it is chosen, before any K is applied, and leave
    // the number in the other cell alone.
    sgrid.SetCells(3, 5, "abc");
    sgrid.SetCells(1, 2, "2.5");
    Choose(*f2data, "&Math", "&K  +  Column");
    EXPECT_EQ(sgrid.Cells(3, 5), "");
    EXPECT_EQ(sgrid.Cells(1, 2), "2.5");
}

TEST_F(DataWindow, TheButtonAppliesKInTheLabelsMode)
{
    for (int r = 1; r <= 3; ++r)
        sgrid.SetCells(2, r, "2");
    // The run starts at row 2, so rows 2 and 3 become 2 * 1.5 = 3 and row 1 keeps its 2.
    sgrid.SetCol(2);
    sgrid.SetRow(2);
    Choose(*f2data, "&Math", "&K  *  Column");
    f2data->EEdit1.SetText("1.5");
    f2data->Button1->click();
    EXPECT_EQ(sgrid.Cells(2, 1), "2");
    EXPECT_EQ(sgrid.Cells(2, 2), "3");
    EXPECT_EQ(sgrid.Cells(2, 3), "3");
}

TEST_F(DataWindow, DeleteKeyInTheOpenCellEditorEmptiesTheCell)
{
    sgrid.SetCells(2, 3, "12345");
    sgrid.SetCol(2);
    sgrid.SetRow(3);
    QApplication::processEvents();
    // Model indexes start at 0 without the fixed cells, so this is grid column 2, row 3.
    const QModelIndex index = f2data->sgrid->model()->index(2, 1);
    f2data->sgrid->setCurrentIndex(index);
    f2data->sgrid->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(f2data->sgrid->indexWidget(index));
    ASSERT_NE(editor, nullptr);
    // With the cursor after the 1, an ordinary Delete would leave 1345. The key must empty the
    // whole cell instead.
    editor->setCursorPosition(1);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(sgrid.Cells(2, 3), "");
    EXPECT_EQ(editor->text(), "");
    // Leaving the cell closes the editor, which must not write the old text back.
    f2data->sgrid->setCurrentIndex(f2data->sgrid->model()->index(5, 1));
    QApplication::processEvents();
    EXPECT_EQ(sgrid.Cells(2, 3), "");
}

TEST_F(DataWindow, EditingACellReachesTheGrid)
{
    const QModelIndex index = f2data->sgrid->model()->index(0, 0);
    f2data->sgrid->setCurrentIndex(index);
    f2data->sgrid->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(f2data->sgrid->indexWidget(index));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "7.25");
    EXPECT_EQ(editor->text().toStdString(), "7.25");
    // Tab stores the text and moves the current cell one column to the right, in the same row.
    QTest::keyClick(editor, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(sgrid.Cells(1, 1), "7.25");
    EXPECT_EQ(sgrid.Col(), 2);
    EXPECT_EQ(sgrid.Row(), 1);
}

TEST_F(DataWindow, AddRowsGrowsTheView)
{
    Choose(*f2data, "&Edit", "Add &Rows");
    QApplication::processEvents();
    EXPECT_EQ(sgrid.RowCount(), 51);
    // The model has no fixed row, so it counts one less than the grid, and its section 49 is
    // labelled 50.
    EXPECT_EQ(f2data->sgrid->model()->rowCount(), 50);
    EXPECT_EQ(f2data->sgrid->model()->headerData(49, Qt::Vertical).toString(), "50");
}

} // namespace

namespace {

class RowNumbers : public DataWindow {};

TEST_F(RowNumbers, TheFixedColumnWidensOnlyWhenTheLastNumberNeedsIt)
{
    struct Case {
        const char* name;
        int rows; // data rows
        bool widens;
    };
    // The row counts must rise from case to case, because the same grid is kept and only grows.
    const Case cases[] = {
        {"the 40 rows of a new grid", 40, false},
        {"four digits", 9999, false},
        {"five digits", 10000, true},
        {"a million rows", 1000000, true},
    };
    for (const Case& c : cases) {
        // Takes the number of rows to add, not the total, and the 1 stands for the fixed row.
        // Going from 9999 to 10000 data rows adds a single row.
        AddGridRows(c.rows + 1 - sgrid.RowCount());
        QApplication::processEvents();
        const QHeaderView& header = *f2data->sgrid->verticalHeader();
        if (c.widens) {
            // As wide as the header's own measure of its numbers with their margins.
            EXPECT_GE(header.width(), header.sizeHint().width()) << c.name;
            EXPECT_GT(header.width(), 30) << c.name;
        } else {
            // Numbers of up to four digits must leave the column at exactly its usual width.
            EXPECT_EQ(header.width(), 30) << c.name;
        }
    }
}

} // namespace

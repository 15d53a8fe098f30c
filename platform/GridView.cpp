#include "GridView.h"

#include "Application.h"
#include "Controls.h"
#include "QtText.h"
#include "StringGrid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>

// Rows and columns of the view are the grid's data rows and columns; row 0 and column 0 are
// the headers.
class GridModel : public QAbstractTableModel {
public:
    GridModel(TStringGrid& grid, TStringGridView* view) : grid_(grid), view_(view) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : grid_.RowCount() - 1;
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : TStringGrid::ColCount - 1;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return ToQString(grid_.Cells(index.column() + 1, index.row() + 1));
        return {};
    }
    // The cell editor's text; what it writes is no change from the program.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        view_->WriteEditedCell(index, value.toString());
        return true;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Horizontal)
            return ToQString(grid_.Cells(section + 1, 0));
        return ToQString(grid_.Cells(0, section + 1));
    }
    Qt::ItemFlags flags(const QModelIndex&) const override
    {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }
    void Reload()
    {
        beginResetModel();
        endResetModel();
    }
    void CellChanged(const QModelIndex& index) { emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole}); }

private:
    TStringGrid& grid_;
    TStringGridView* view_;
};

// The delegate watches its cell editors anyway; it passes their key releases to the grid.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(TStringGridView* view) : QStyledItemDelegate(view), view_(view) {}

    // The cell takes the editor's text at every keystroke, as the grid's own in-place editor
    // does, so a command reads what is being typed.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            connect(line, &QLineEdit::textEdited, view_,
                    [view = view_, cell = QPersistentModelIndex(index)](const QString& text) {
                        if (cell.isValid())
                            view->WriteEditedCell(cell, text);
                    });
        return editor;
    }

protected:
    bool eventFilter(QObject* editor, QEvent* event) override
    {
        const bool handled = QStyledItemDelegate::eventFilter(editor, event);
        if (event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat())
                view_->EditorKeyReleased(key->key());
        }
        return handled;
    }

private:
    TStringGridView* view_;
};

int VirtualKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: return (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_Z) ? qtKey : 0;
    }
}

TStringGridView::TStringGridView(QWidget* parent, TStringGrid& grid)
    : QTableView(parent), grid_(grid), model_(new GridModel(grid, this))
{
    model_->setParent(this);
    setModel(model_);
    setItemDelegate(new GridDelegate(this));
    setFont(ControlFont(11, true));
    horizontalHeader()->setFont(ControlFont(11, true));
    verticalHeader()->setFont(ControlFont(11, true));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultSectionSize(grid_.DefaultColWidth());
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(grid_.DefaultRowHeight());
    verticalHeader()->setFixedWidth(RowNumberWidth());
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette cells = palette();
    cells.setColor(QPalette::Base, Qt::white);
    cells.setColor(QPalette::Text, Qt::black);
    cells.setColor(QPalette::Window, Qt::white);
    cells.setColor(QPalette::Mid, Qt::gray);
    setPalette(cells);
    // The fixed cells are aqua; their texts keep their leading blanks, left-aligned.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        QPalette palette = header->palette();
        palette.setColor(QPalette::Button, ToQColor(clAqua));
        palette.setColor(QPalette::Window, ToQColor(clAqua));
        palette.setColor(QPalette::ButtonText, Qt::black);
        header->setPalette(palette);
    }
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(true);
    for (int c = 1; c < TStringGrid::ColCount; ++c)
        setColumnWidth(c - 1, grid_.ColWidths(c));
    // The fixed cell (0, 0) sits where the view has its corner button.
    setCornerButtonEnabled(false);
    corner_ = new QLabel(this);
    corner_->setFont(ControlFont(11, true));
    corner_->setAutoFillBackground(true);
    SetBackground(corner_, clAqua);
    corner_->setIndent(2);
    grid_.OnChange = [this] {
        if (syncing_)
            return;
        // A command that changes the grid ends the editing first; the editor's text is in its
        // cell already. Only the key-up handler works on the cell being edited.
        if (!keyUpRunning_)
            EndEditing();
        // Many changes in one command give one reload once the command is done.
        if (!refreshPending_) {
            refreshPending_ = true;
            QTimer::singleShot(0, this, [this] { Refresh(); });
        }
    };
    Refresh();
}

TStringGridView::~TStringGridView()
{
    grid_.OnChange = nullptr;
}

void TStringGridView::Refresh()
{
    refreshPending_ = false;
    syncing_ = true;
    const bool editing = state() == QAbstractItemView::EditingState;
    if (editing) {
        // The open editor shows its cell's text as the program left it.
        const QModelIndex cell = currentIndex();
        if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(cell)); editor)
            editor->setText(ToQString(grid_.Cells(cell.column() + 1, cell.row() + 1)));
    } else {
        model_->Reload();
        verticalHeader()->setFixedWidth(RowNumberWidth());
        corner_->setText(ToQString(grid_.Cells(0, 0)));
        setCurrentIndex(model_->index(grid_.Row() - 1, grid_.Col() - 1));
    }
    syncing_ = false;
}

void TStringGridView::updateGeometries()
{
    QTableView::updateGeometries();
    if (corner_)
        corner_->setGeometry(frameWidth(), frameWidth(), verticalHeader()->width(), horizontalHeader()->height());
}

void TStringGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid())
        return;
    syncing_ = true;
    grid_.SetCol(current.column() + 1);
    grid_.SetRow(current.row() + 1);
    syncing_ = false;
}

void TStringGridView::keyReleaseEvent(QKeyEvent* event)
{
    QTableView::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        KeyReleased(event->key());
}

void TStringGridView::EditorKeyReleased(int qtKey)
{
    KeyReleased(qtKey);
}

void TStringGridView::KeyReleased(int qtKey)
{
    if (!OnKeyUp)
        return;
    const int key = VirtualKeyOf(qtKey);
    const std::string before = grid_.Cells(grid_.Col(), grid_.Row());
    keyUpRunning_ = true;
    Guarded([&] { OnKeyUp(key); });
    keyUpRunning_ = false;
    // The open editor shows what the handler made of its cell.
    if (state() == QAbstractItemView::EditingState && grid_.Cells(grid_.Col(), grid_.Row()) != before)
        Refresh();
}

void TStringGridView::WriteEditedCell(const QModelIndex& index, const QString& text)
{
    syncing_ = true;
    grid_.SetCells(index.column() + 1, index.row() + 1, FromQString(text));
    syncing_ = false;
    model_->CellChanged(index);
}

void TStringGridView::EndEditing()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex()))
        closeEditor(editor, QAbstractItemDelegate::NoHint);
}

int TStringGridView::RowNumberWidth() const
{
    const int width = grid_.ColWidths(0);
    const QHeaderView* header = verticalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // Measured as the header measures its sections; the number starts after the left margin.
    const int text = QFontMetrics(header->font()).size(0, ToQString(grid_.Cells(0, grid_.RowCount() - 1))).width();
    return margin + text <= width ? width : margin + text + margin;
}

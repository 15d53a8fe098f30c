#pragma once

#include <QTableView>

#include <functional>

class TStringGrid;
class GridModel;
class QLabel;

// The string grid's widget over a TStringGrid: the fixed row and column as headers, cell
// editing, Tab between cells, column sizing by the user. Key releases, also those of the
// open cell editor, reach OnKeyUp with the key's virtual-key code.
class TStringGridView : public QTableView {
public:
    TStringGridView(QWidget* parent, TStringGrid& grid);
    ~TStringGridView() override;

    TStringGrid& Grid() const { return grid_; }
    std::function<void(int virtualKey)> OnKeyUp;

    // Reloads the view from the grid; the grid's own changes arrive here by themselves.
    void Refresh();
    // A key released in the open cell editor.
    void EditorKeyReleased(int qtKey);
    // The open cell editor's text, written into its cell as typed.
    void WriteEditedCell(const QModelIndex& index, const QString& text);
    // Closes the open cell editor; its text is in its cell already.
    void EndEditing();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void KeyReleased(int qtKey);
    // The fixed column's width, wider than the grid's own where the last row's number needs it.
    int RowNumberWidth() const;

    TStringGrid& grid_;
    GridModel* model_;
    QLabel* corner_ = nullptr;
    bool refreshPending_ = false;
    bool syncing_ = false;
    bool keyUpRunning_ = false;
};

// The virtual-key code of a Qt key, for the few keys the program tells apart.
int VirtualKeyOf(int qtKey);
constexpr int VK_DELETE = 46;

#pragma once

#include "graph/dataC/Grid.h"
#include "graph/graC.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// Cells by (column, row), and the whole grid with some cells changed.
using CellMap = std::map<std::pair<int, int>, std::string>;
using Snapshot = std::vector<TStringGrid::Row_>;

inline Snapshot WholeGrid()
{
    Snapshot cells;
    for (int r = 0; r < sgrid.RowCount(); ++r)
        cells.push_back(sgrid.RowData(r));
    return cells;
}

inline Snapshot With(Snapshot cells, const CellMap& changes)
{
    for (const auto& [at, text] : changes)
        cells[at.second][at.first] = text;
    return cells;
}

// A fresh document: state at program start and the data grid as the data window creates it.
class GridFixture : public testing::Test {
protected:
    void SetUp() override { FreshDocument(); }

    // The document of SetUp again, for a test that needs a second one.
    static void FreshDocument()
    {
        ResetDocumentState();
        sgrid = TStringGrid();
        InitDataGrid();
    }

    // Fills rows from row 1 on; each row lists columns 1 onward.
    static void FillRows(const std::vector<std::vector<std::string>>& rows)
    {
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                sgrid.SetCells(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c]);
    }

    // Columns 1 to Columns of rows 1 to Count.
    static std::vector<std::vector<std::string>> Rows(int count, int columns = 5)
    {
        std::vector<std::vector<std::string>> rows;
        for (int r = 1; r <= count; ++r) {
            std::vector<std::string> row;
            for (int c = 1; c <= columns; ++c)
                row.push_back(sgrid.Cells(c, r));
            rows.push_back(row);
        }
        return rows;
    }
};

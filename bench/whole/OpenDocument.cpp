// The program's opening of a document without its windows, as one process:
//   open_document write ROWS FILE   saves the shuffled document of ROWS rows at FILE
//   open_document open FILE BITMAP  reads FILE, cleans and sorts the grid, draws the graph
//                                   and writes it to BITMAP
#include "graph/dataC/Drawing.h"
#include "graph/dataC/Grid.h"
#include "graph/dataC/OrvFile.h"
#include "graph/graC.h"
#include "platform/Canvas.h"
#include "platform/NumberText.h"
#include "platform/ProcessSetup.h"

#include "bench/support/BenchSupport.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (argc != 4 || (command != "write" && command != "open")) {
        std::fprintf(stderr, "usage: open_document write ROWS FILE | open_document open FILE BITMAP\n");
        return 2;
    }
    SetUpProcess();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    SetDecimalSeparator('.');
    SilentDialogs dialogs;
    if (command == "write") {
        SaveShuffledDocument(std::atoi(argv[2]), argv[3]);
        return 0;
    }
    FreshGrid(0);
    LoadOrvFile(argv[2]);
    CompactGrid();
    SortGridByX();
    DrawGraph();
    GraphBitmap->SaveToFile(argv[3]);
    return dialogs.messages == 0 ? 0 : 1;
}

#include "Program.h"

#include "Data.h"
#include "Graph.h"
#include "Help.h"
#include "Interpolate.h"
#include "Settings.h"
#include "Windows.h"

#include "platform/Application.h"

Tf1graph* f1graph = nullptr;
Tf2data* f2data = nullptr;
Tf3settings* f3settings = nullptr;
Tf4interpolate* f4interpolate = nullptr;
Tf5help* f5help = nullptr;

void CreateWindows(const std::vector<std::string>& arguments)
{
    f1graph = new Tf1graph(arguments);
    f2data = new Tf2data();
    f3settings = new Tf3settings();
    f4interpolate = new Tf4interpolate();
    f5help = new Tf5help();
}

void DestroyWindows()
{
    delete f1graph;
    f1graph = nullptr;
    delete f2data;
    f2data = nullptr;
    delete f3settings;
    f3settings = nullptr;
    delete f4interpolate;
    f4interpolate = nullptr;
    delete f5help;
    f5help = nullptr;
}

int ProgramMain(const std::vector<std::string>& arguments)
{
    CreateWindows(arguments);
    Application().Run();
    DestroyWindows();
    return 0;
}

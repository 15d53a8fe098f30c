/*
 * Holds the five windows as raw global pointers for the whole run. CreateWindows builds and
 * registers them one by one, Application().Run() then blocks in the message loop, and
 * DestroyWindows undoes the registration before it deletes. Other code finds a window by its
 * WindowIndex, so each must be registered before a switch or a caption update needs it.
 */
#include "Program.h"

#include "Data.h"
#include "Documents.h"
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
    RegisterWindow(WindowIndex::Graph, f1graph);
    f2data = new Tf2data();
    RegisterWindow(WindowIndex::Data, f2data);
    f3settings = new Tf3settings();
    RegisterWindow(WindowIndex::Settings, f3settings);
    f4interpolate = new Tf4interpolate();
    RegisterWindow(WindowIndex::Interpolate, f4interpolate);
    f5help = new Tf5help();
    RegisterWindow(WindowIndex::Help, f5help);
    // Set last because SetDocumentCaptions uses the data, settings and interpolate windows without
    // a null test.
    SetDocumentCaptionsHook(SetDocumentCaptions);
}

void DestroyWindows()
{
    // The hook and the table entries are cleared first, so neither can lead to a window already
    // deleted.
    SetDocumentCaptionsHook(nullptr);
    for (WindowIndex index : {WindowIndex::Graph, WindowIndex::Data, WindowIndex::Settings, WindowIndex::Interpolate,
                              WindowIndex::Help})
        RegisterWindow(index, nullptr);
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

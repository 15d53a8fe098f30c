#include "platform/NumberText.h"
#include "platform/ProcessSetup.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

// Fonts, images and the painter need the application object; benchmarks run offscreen.
int main(int argc, char** argv)
{
    SetUpProcess();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    SetDecimalSeparator('.');
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

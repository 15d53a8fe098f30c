// Stands in for the application manager that the launcher starts: writes its current folder,
// its command line as the system gave it and its arguments after its name, each ended by a
// NUL, to the file named as the program with ".report" added. The report is written aside and
// renamed, so that a reader finds all of it or nothing.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    std::string report = std::string(folder) + '\0' + GetCommandLineA() + '\0';
    for (int i = 1; i < argc; ++i)
        report += std::string(argv[i]) + '\0';
    const std::string written = std::string(self) + ".report.new";
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        out << report;
        if (!out.flush())
            return 1;
    }
    return MoveFileExA(written.c_str(), (std::string(self) + ".report").c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}

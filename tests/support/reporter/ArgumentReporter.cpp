// Stands in for a program that the tests start: writes its current folder and its arguments
// after its name, each ended by a NUL, to the file named as the program with ".report" added.
// The report is written aside and renamed, so that a reader finds all of it or nothing.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string report = std::filesystem::current_path().string() + '\0';
    for (int i = 1; i < argc; ++i)
        report += std::string(argv[i]) + '\0';
    const std::string written = self + ".report.new";
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        out << report;
        if (!out.flush())
            return 1;
    }
    return std::rename(written.c_str(), (self + ".report").c_str()) == 0 ? 0 : 1;
}

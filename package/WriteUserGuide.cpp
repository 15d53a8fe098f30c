// Writes the help window's user guide as the installed "Lumistrel Help.txt", a text file with
// CR LF line ends, so the two never differ.
#include "graph/HelpText.h"

#include "platform/Exceptions.h"
#include "platform/TextFile.h"

#include <cstdio>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_user_guide FILE\n");
        return 2;
    }
    try {
        TextFileWriter file(argv[1]);
        std::istringstream guide(UserGuide);
        std::string line;
        while (std::getline(guide, line))
            file.WriteLine(line);
        file.Commit();
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.Message().c_str());
        return 1;
    }
    return 0;
}

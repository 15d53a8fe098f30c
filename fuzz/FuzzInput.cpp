/*
 * Gives the fuzz targets files in a scratch folder, a fresh document and a check that aborts. The
 * folder is made when the first path is asked for and removed at normal process exit.
 */
#include "FuzzInput.h"

#include "graph/dataC/Grid.h"
#include "graph/graC.h"
#include "platform/NumberText.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdlib.h>

namespace {

class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumistrel-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = pattern;
        // Set together with the folder, so a target has to ask for a path before it reads number
        // texts.
        SetDecimalSeparator('.');
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

const ScratchFolder& Scratch()
{
    static const ScratchFolder folder;
    return folder;
}

} // namespace

std::string ScratchFile(const std::string& name)
{
    return Scratch().Path() + "/" + name;
}

const std::string& WriteInputFile(const std::uint8_t* data, std::size_t size, const std::string& name)
{
    // Shared by all calls: a returned reference shows the latest path, so an earlier one must be
    // copied to be kept.
    static std::string path;
    path = ScratchFile(name);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    Require(file != nullptr, "cannot create the input file");
    Require(std::fwrite(data, 1, size, file) == size, "cannot write the input file");
    // Closing flushes the buffer, so the bytes can be read back from the path.
    std::fclose(file);
    return path;
}

void FreshDocument()
{
    ResetDocumentState();
    sgrid = TStringGrid();
    InitDataGrid();
}

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

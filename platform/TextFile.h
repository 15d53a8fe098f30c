#pragma once

#include <memory>
#include <string>

// The paths of the text files may be Windows paths as well (WindowsPaths.h).

// Line reader of the documents' text files: LF or CR LF ends a line, a lone CR is dropped,
// Ctrl-Z ends the file, and a line read at the end of the file is empty text.
class TextFileReader {
public:
    // Raises EInOutError when the file cannot be opened or read.
    explicit TextFileReader(const std::string& path);
    bool Eof() const { return pos_ >= end_; }
    std::string ReadLine();

private:
    std::string data_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
};

// Line writer: every line ends with CR LF. The file is replaced only by Commit, once the
// whole text is written; without Commit the old file stays as it was. Where the folder
// refuses a new file, an existing writable file is written over instead: emptied on opening,
// and left shortened when a write fails.
class TextFileWriter {
public:
    // Raises EInOutError when the file cannot be created.
    explicit TextFileWriter(const std::string& path);
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    void WriteLine(const std::string& line);
    // Raises EInOutError when the text cannot be written in full.
    void Commit();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};


#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// The paths of the text files may be Windows paths as well (WindowsPaths.h).

// Line reader of the documents' text files: LF or CR LF ends a line, a lone CR is dropped,
// Ctrl-Z ends the file, and a line read at the end of the file is empty text. The file is
// read a block at a time while the lines are taken.
class TextFileReader {
public:
    // Raises EInOutError when the file cannot be opened or read.
    explicit TextFileReader(const std::string& path);
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    bool Eof() { return pos_ >= end_ && !Refill(); }
    std::string ReadLine() { return std::string(ReadLineView()); }
    // The next line, valid until the next read.
    std::string_view ReadLineView();

private:
    // False when the file has no more text; otherwise the block holds unread text.
    bool Refill();

    std::FILE* file_ = nullptr;
    std::string block_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    // No more text to read into the block: the file's end or its Ctrl-Z met.
    bool drained_ = false;
    std::string line_;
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

    void WriteLine(std::string_view line);
    // Raises EInOutError when the text cannot be written in full.
    void Commit();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};


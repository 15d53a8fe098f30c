#include "TextFile.h"

#include "Exceptions.h"
#include "QtText.h"
#include "WindowsPaths.h"

#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace {

constexpr char CtrlZ = 26;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

TextFileReader::TextFileReader(const std::string& path)
{
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(HostPath(path).c_str(), "rb"));
    if (!file)
        throw EInOutError(ReadInOutCode(errno));
    struct stat info {};
    if (fstat(fileno(file.get()), &info) == 0 && S_ISDIR(info.st_mode))
        throw EInOutError(5);
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        data_.append(buffer, got);
    if (std::ferror(file.get()))
        throw EInOutError(ReadInOutCode(errno ? errno : EIO));
    end_ = data_.find(CtrlZ);
    if (end_ == std::string::npos)
        end_ = data_.size();
}

std::string TextFileReader::ReadLine()
{
    std::string line;
    while (pos_ < end_) {
        const char c = data_[pos_++];
        if (c == '\n')
            break;
        if (c == '\r') {
            if (pos_ < end_ && data_[pos_] == '\n') {
                ++pos_;
                break;
            }
            continue;
        }
        line += c;
    }
    return line;
}

struct TextFileWriter::Impl {
    QSaveFile file;
    std::string pending;
    int error = 0;
};

namespace {

void Flush(QSaveFile& file, std::string& pending, int& error)
{
    if (pending.empty() || error)
        return;
    errno = 0;
    if (file.write(pending.data(), static_cast<qint64>(pending.size())) != static_cast<qint64>(pending.size()))
        error = errno ? errno : EIO;
    pending.clear();
}

} // namespace

TextFileWriter::TextFileWriter(const std::string& path) : impl_(std::make_unique<Impl>())
{
    impl_->file.setFileName(ToQPath(HostPath(path)));
    // Where the folder refuses the new file beside the target, an existing writable target
    // is written over in place.
    impl_->file.setDirectWriteFallback(true);
    // Unbuffered: a write that the file refuses fails in Flush, where it is seen. A buffered
    // rest would be written by commit(), which renames the file even when that write fails.
    errno = 0;
    if (!impl_->file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw EInOutError(WriteInOutCode(errno ? errno : EACCES));
}

TextFileWriter::~TextFileWriter()
{
    if (impl_->file.isOpen())
        impl_->file.cancelWriting();
}

void TextFileWriter::WriteLine(const std::string& line)
{
    impl_->pending += line;
    impl_->pending += "\r\n";
    if (impl_->pending.size() >= 65536)
        Flush(impl_->file, impl_->pending, impl_->error);
    if (impl_->error)
        throw EInOutError(WriteInOutCode(impl_->error));
}

void TextFileWriter::Commit()
{
    Flush(impl_->file, impl_->pending, impl_->error);
    if (impl_->error) {
        impl_->file.cancelWriting();
        throw EInOutError(WriteInOutCode(impl_->error));
    }
    errno = 0;
    if (!impl_->file.commit())
        throw EInOutError(WriteInOutCode(errno ? errno : EIO));
}



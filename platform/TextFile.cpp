#include "TextFile.h"

#include "Exceptions.h"
#include "QtText.h"
#include "WindowsPaths.h"

#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr char CtrlZ = 26;
constexpr std::size_t BlockSize = 1 << 20;

// The text up to the line's end without its CRs: a CR before the LF ends the line with it,
// and a lone CR is dropped.
void AppendWithoutCr(std::string& line, const char* begin, const char* end)
{
    for (const char* cr; (cr = static_cast<const char*>(std::memchr(begin, '\r', static_cast<std::size_t>(end - begin))));
         begin = cr + 1)
        line.append(begin, cr);
    line.append(begin, end);
}

} // namespace

TextFileReader::TextFileReader(const std::string& path)
{
    errno = 0;
    file_ = std::fopen(HostPath(path).c_str(), "rb");
    if (!file_)
        throw EInOutError(ReadInOutCode(errno));
    struct stat info {};
    if (fstat(fileno(file_), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(file_);
        throw EInOutError(5);
    }
    try {
        Refill();
    } catch (...) {
        std::fclose(file_);
        throw;
    }
}

TextFileReader::~TextFileReader()
{
    std::fclose(file_);
}

bool TextFileReader::Refill()
{
    if (drained_)
        return false;
    block_.erase(0, pos_);
    end_ -= pos_;
    pos_ = 0;
    block_.resize(end_ + BlockSize);
    errno = 0;
    const std::size_t got = std::fread(block_.data() + end_, 1, BlockSize, file_);
    if (std::ferror(file_))
        throw EInOutError(ReadInOutCode(errno ? errno : EIO));
    const char* read = block_.data() + end_;
    if (const void* ctrlZ = std::memchr(read, CtrlZ, got)) {
        end_ += static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - read);
        drained_ = true;
    } else {
        end_ += got;
        drained_ = got == 0;
    }
    block_.resize(end_);
    return end_ > pos_;
}

bool TextFileReader::Eof()
{
    return pos_ >= end_ && !Refill();
}

std::string_view TextFileReader::ReadLineView()
{
    line_.clear();
    while (pos_ < end_ || Refill()) {
        const char* const begin = block_.data() + pos_;
        const std::size_t available = end_ - pos_;
        const char* const lf = static_cast<const char*>(std::memchr(begin, '\n', available));
        const char* const stop = lf ? lf : begin + available;
        pos_ += static_cast<std::size_t>(stop - begin) + (lf ? 1 : 0);
        if (lf && line_.empty()) {
            // A whole line in the block: without a CR, or with its only one before the LF, it
            // is read in place.
            const std::size_t length = static_cast<std::size_t>(stop - begin);
            const void* cr = std::memchr(begin, '\r', length);
            if (!cr)
                return {begin, length};
            if (cr == stop - 1)
                return {begin, length - 1};
        }
        AppendWithoutCr(line_, begin, stop);
        if (lf)
            break;
    }
    return line_;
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

void TextFileWriter::WriteLine(std::string_view line)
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



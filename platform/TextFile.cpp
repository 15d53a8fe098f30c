#include "TextFile.h"

#include "Exceptions.h"
#include "QtText.h"
#include "WindowsPaths.h"

#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdint>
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

bool HasByte(std::uint64_t word, char c)
{
    constexpr std::uint64_t Ones = 0x0101010101010101;
    const std::uint64_t v = word ^ (Ones * static_cast<unsigned char>(c));
    return ((v - Ones) & ~v & (Ones << 7)) != 0;
}

// The first CR or LF from Begin on, or End: eight bytes at a time while none is either.
const char* FindLineBreak(const char* begin, const char* end)
{
    const char* p = begin;
    for (; end - p >= 8; p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        if (HasByte(word, '\n') || HasByte(word, '\r'))
            break;
    }
    while (p != end && *p != '\n' && *p != '\r')
        ++p;
    return p;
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

std::string_view TextFileReader::ReadLineView()
{
    line_.clear();
    if (pos_ < end_ || Refill()) {
        // A line ending LF or CR LF within the block, with no other CR, is read in place.
        const char* const begin = block_.data() + pos_;
        const char* const end = block_.data() + end_;
        const char* const stop = FindLineBreak(begin, end);
        const auto length = static_cast<std::size_t>(stop - begin);
        if (stop != end && *stop == '\n') {
            pos_ += length + 1;
            return {begin, length};
        }
        if (end - stop >= 2 && stop[1] == '\n') {
            pos_ += length + 2;
            return {begin, length};
        }
    }
    while (pos_ < end_ || Refill()) {
        const char* const begin = block_.data() + pos_;
        const std::size_t available = end_ - pos_;
        const char* const lf = static_cast<const char*>(std::memchr(begin, '\n', available));
        const char* const stop = lf ? lf : begin + available;
        pos_ += static_cast<std::size_t>(stop - begin) + (lf ? 1 : 0);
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



/*
 * Decides whether a file can be handed to the dynamic loader, without mapping it. check() first
 * asks what stands at the path, then opens it and works on that one descriptor. namedBytes() reads
 * the ELF headers there and returns the furthest byte they refer to, with endOf() doing the sums,
 * and check() compares that with the file's real size.
 */
#include "runtime/media/PluginFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The end of a part of the file, or UINT64_MAX when its numbers overflow.
uint64_t endOf(uint64_t offset, uint64_t count, uint64_t size)
{
    // Dividing instead of multiplying keeps the test itself from wrapping; a zero size is let
    // through first, as it would divide by zero. Offset 64 with 3 entries of 56 bytes ends at 232.
    if (size != 0 && count > (UINT64_MAX - offset) / size)
        return UINT64_MAX;
    return offset + count * size;
}

// The number of bytes the headers name, the program headers' segments and the section
// header table included; 0 when the file is no ELF object of this machine's word size.
uint64_t namedBytes(int descriptor, uint64_t size)
{
    ElfW(Ehdr) header {};
    const ssize_t read = ::pread(descriptor, &header, sizeof header, 0);
    if (read < ssize_t(EI_CLASS + 1) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0
        || header.e_ident[EI_CLASS] != ELFCLASS64)
        return 0;
    // The magic and class were right but the header is incomplete, so a 20-byte file yields 64 and
    // is reported as cut short, not as foreign.
    if (read < ssize_t(sizeof header))
        return sizeof header;
    if (header.e_phentsize != sizeof(ElfW(Phdr)))
        return 0;
    uint64_t named = sizeof header;
    if (header.e_shoff != 0)
        named = std::max(named, endOf(header.e_shoff, header.e_shnum, header.e_shentsize));
    const uint64_t programHeadersEnd = endOf(header.e_phoff, header.e_phnum, sizeof(ElfW(Phdr)));
    named = std::max(named, programHeadersEnd);
    // The table itself runs past the end, so the result already exceeds the size and the segments
    // need not be read.
    if (programHeadersEnd > size)
        return named;
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    const auto segmentBytes = ssize_t(segments.size() * sizeof(ElfW(Phdr)));
    if (::pread(descriptor, segments.data(), size_t(segmentBytes), off_t(header.e_phoff)) != segmentBytes)
        return named;
    for (const ElfW(Phdr)& segment : segments)
        named = std::max(named, endOf(segment.p_offset, 1, segment.p_filesz));
    return named;
}

} // namespace

PluginFile::Kind PluginFile::check(const QByteArray& path, QString* reason)
{
    const QString name = QString::fromLocal8Bit(path);
    struct stat status {};
    if (::stat(path.constData(), &status) != 0) {
        // The reason stays untouched here, so the caller just goes on to its next place.
        if (errno == ENOENT || errno == ENOTDIR)
            return Kind::Missing;
        *reason = QStringLiteral("%1: %2").arg(name, QString::fromLocal8Bit(std::strerror(errno)));
        return Kind::Refused;
    }
    if (!S_ISREG(status.st_mode)) {
        *reason = QStringLiteral("%1 is not a regular file").arg(name);
        return Kind::Refused;
    }
    // Without waiting, should a FIFO have taken the file's place since.
    const int descriptor = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // The status is taken again from the descriptor, so the size compared below belongs to the
    // file actually opened.
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        *reason = QStringLiteral("%1 cannot be read as a regular file").arg(name);
        if (descriptor >= 0)
            ::close(descriptor);
        return Kind::Refused;
    }
    const auto size = uint64_t(status.st_size);
    const uint64_t named = namedBytes(descriptor, size);
    ::close(descriptor);
    if (named == 0) {
        *reason = QStringLiteral("%1 is not a library of this machine (no 64-bit ELF object)").arg(name);
        return Kind::Refused;
    }
    // A 1000-byte file whose section table starts at 900 with 10 entries of 64 bytes names 1540,
    // and is refused.
    if (named > size) {
        *reason = named == UINT64_MAX
            ? QStringLiteral("%1 is damaged: its ELF headers name parts beyond any file").arg(name)
            : QStringLiteral("%1 is cut short: it holds %2 of its %3 bytes").arg(name).arg(size).arg(named);
        return Kind::Refused;
    }
    return Kind::Loadable;
}

#include "runtime/files/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

namespace {

QString systemError(const QString& path, int error)
{
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

QString notRegular(const QString& path)
{
    return QStringLiteral("%1 is not a regular file").arg(path);
}

QString tooLarge(const QString& path, qint64 maxBytes)
{
    return QStringLiteral("%1 is larger than %2 KiB").arg(path).arg(maxBytes / 1024);
}

// Where a link leads, followed as far as it goes, even to a name that does not exist
// yet; the path itself when it is no link.
QString linkTarget(const QString& path, QString* reason)
{
    QFileInfo info(path);
    for (int depth = 0; info.isSymLink(); ++depth) {
        if (depth == 40) {
            *reason = QStringLiteral("%1 is a loop of links").arg(path);
            return {};
        }
        info.setFile(info.symLinkTarget());
    }
    return info.filePath();
}

} // namespace

Contents read(const QString& path, qint64 maxBytes)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Contents { Contents::Missing, {}, {} }
                                                   : Contents { Contents::Unreadable, {}, systemError(path, errno) };
    if (!S_ISREG(status.st_mode))
        return { Contents::NotRegular, {}, notRegular(path) };
    // Non-blocking, should a FIFO have taken the file's place since the look above.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return { Contents::Unreadable, {}, systemError(path, errno) };
    Contents contents { Contents::Read, {}, {} };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        contents = { Contents::NotRegular, {}, notRegular(path) };
    } else if (status.st_size > maxBytes) {
        contents = { Contents::TooLarge, {}, tooLarge(path, maxBytes) };
    } else {
        // Up to one byte more than allowed, which tells a file that grew since its size
        // was read.
        char chunk[65536];
        while (contents.status == Contents::Read && contents.bytes.size() <= maxBytes) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                contents = { Contents::Unreadable, {}, systemError(path, errno) };
            else if (got == 0)
                break;
            else
                contents.bytes.append(chunk, std::min<qint64>(got, maxBytes + 1 - contents.bytes.size()));
        }
        if (contents.bytes.size() > maxBytes)
            contents = { Contents::TooLarge, {}, tooLarge(path, maxBytes) };
    }
    ::close(fd);
    return contents;
}

bool replace(const QString& path, const QByteArray& bytes, QString* reason)
{
    const QString target = linkTarget(path, reason);
    if (target.isEmpty())
        return false;
    struct stat status {};
    if (::lstat(QFile::encodeName(target).constData(), &status) == 0 && !S_ISREG(status.st_mode)) {
        *reason = notRegular(target);
        return false;
    }
    QSaveFile file(target);
    // Never write into the file in place: the old one stays whole until the rename.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

} // namespace RegularFile

#include "runtime/files/RegularFile.h"

#include "runtime/files/LocalPath.h"
#include "runtime/files/Neighbours.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

namespace {

QString notRegular(const QString& path)
{
    return QStringLiteral("%1 is not a regular file").arg(path);
}

QString tooLarge(const QString& path, qint64 maxBytes)
{
    return QStringLiteral("%1 is larger than %2 KiB").arg(path).arg(maxBytes / 1024);
}

// Where a link leads, followed as far as it goes, even to a name that does not exist
// yet; the name itself when it is no link.
QByteArray linkTarget(const QString& path, QString* reason)
{
    QByteArray name = LocalPath::toBytes(path);
    for (int depth = 0;; ++depth) {
        QByteArray target(4096, Qt::Uninitialized);
        const ssize_t length = ::readlink(name.constData(), target.data(), target.size());
        if (length < 0)
            return name;
        if (depth == 40) {
            *reason = QStringLiteral("%1 is a loop of links").arg(path);
            return {};
        }
        target.truncate(length);
        // A relative target counts from the link's folder.
        name = target.startsWith('/') ? target : name.left(name.lastIndexOf('/') + 1) + target;
    }
}

// Writes all of the bytes; false with errno set when the system refuses.
bool writeAll(int fd, const QByteArray& bytes)
{
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t step = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step < 0)
            return false;
        written += step;
    }
    return true;
}

// The new file beside the name, only ours: made with O_EXCL under this process's name for
// it, once what killed writers left there is gone.
int createBeside(const QByteArray& name, QByteArray* created)
{
    Neighbours::removeLeftovers(name);
    *created = Neighbours::temporaryName(name);
    return ::open(created->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
}

} // namespace

QString systemError(const QString& path, int error)
{
    const QString system = QString::fromLocal8Bit(std::strerror(error));
    switch (error) {
    case ENOSPC:
        return QStringLiteral("%1: the disk is full (%2)").arg(path, system);
    case EDQUOT:
        return QStringLiteral("%1: your disk quota is used up (%2)").arg(path, system);
    case EROFS:
        return QStringLiteral("%1: the disk is read-only (%2)").arg(path, system);
    case EACCES:
    case EPERM:
        return QStringLiteral("%1: you lack the permission (%2)").arg(path, system);
    default:
        return QStringLiteral("%1: %2").arg(path, system);
    }
}

Contents read(const QString& path, qint64 maxBytes)
{
    const QByteArray name = LocalPath::toBytes(path);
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
    const QByteArray target = linkTarget(path, reason);
    if (target.isEmpty())
        return false;
    const QString shownTarget = LocalPath::fromBytes(target);
    struct stat old {};
    const bool exists = ::lstat(target.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        *reason = notRegular(shownTarget);
        return false;
    }
    // The new file takes the old one's place by a rename, which the folder allows: a file
    // its user made read-only must refuse as a write into it would.
    if (exists && ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0 && errno == EACCES) {
        *reason = systemError(shownTarget, EACCES);
        return false;
    }
    // Never write into the file in place: the old one stays whole until the rename.
    QByteArray created;
    const int fd = createBeside(target, &created);
    if (fd < 0) {
        // Something that is no leftover of ours stands at the new file's name.
        *reason = systemError(errno == EEXIST ? LocalPath::fromBytes(created) : shownTarget, errno);
        return false;
    }
    // The new file keeps the old one's permissions.
    const bool written = (!exists || ::fchmod(fd, old.st_mode & 07777) == 0) && writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int error = errno;
    if (::close(fd) != 0 || !written || ::rename(created.constData(), target.constData()) != 0) {
        *reason = systemError(shownTarget, written ? errno : error);
        ::unlink(created.constData());
        return false;
    }
    return true;
}

} // namespace RegularFile

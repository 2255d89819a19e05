#include "runtime/files/FileLock.h"

#include "runtime/files/LocalPath.h"
#include "runtime/files/Neighbours.h"
#include "runtime/files/RegularFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How often a waiting writer looks again.
constexpr int retry_ms = 20;

QString notALockFile(const QString& path, const struct stat& status)
{
    return QStringLiteral("%1 is not a lock file: it is %2").arg(path, Neighbours::foreignKind(status));
}

// Who holds the lock, from its first lines: process id and name, as QLockFile writes
// them too.
QString holder(int fd)
{
    char text[256];
    const ssize_t length = ::pread(fd, text, sizeof text, 0);
    const QList<QByteArray> lines = QByteArray(text, std::max<ssize_t>(length, 0)).split('\n');
    bool isNumber = false;
    const qint64 pid = lines.value(0).toLongLong(&isNumber);
    if (!isNumber || pid <= 0)
        return {};
    const QString name = QString::fromUtf8(lines.value(1)).trimmed();
    return name.isEmpty() ? QStringLiteral(" (process %1)").arg(pid)
                          : QStringLiteral(" (%1, process %2)").arg(name).arg(pid);
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

} // namespace

FileLock::FileLock(const QString& lockPath) : m_path(lockPath), m_name(LocalPath::toBytes(lockPath)) {}

FileLock::~FileLock()
{
    if (m_fd < 0)
        return;
    // Removed while still held: a writer that opened this file meanwhile sees, once it
    // holds it, that the name no longer leads to it, and tries again.
    ::unlink(m_name.constData());
    ::close(m_fd);
}

bool FileLock::tryLock(int wait_ms, QString* reason)
{
    const QString folder = m_path.left(m_path.lastIndexOf(u'/'));
    constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // Nothing but a plain file of one name is opened: no device, FIFO or link.
        struct stat status {};
        const bool exists = ::lstat(m_name.constData(), &status) == 0;
        if (exists && !Neighbours::foreignKind(status).isEmpty()) {
            *reason = notALockFile(m_path, status);
            return false;
        }
        int fd = ::open(m_name.constData(), O_RDWR | O_CREAT | flags, 0666);
        const int openError = errno;
        const bool writable = fd >= 0;
        // A lock left by another user (a run with sudo) that may be read: flock takes a
        // read-only descriptor as well.
        if (!writable && exists)
            fd = ::open(m_name.constData(), O_RDONLY | flags);
        if (fd < 0) {
            // A lock that is there names itself; a new one is made in the folder, which is
            // where the system's refusal lies.
            *reason = RegularFile::systemError(exists ? m_path : folder, openError);
            return false;
        }
        // Whatever took the name since the look.
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !Neighbours::foreignKind(opened).isEmpty()) {
            ::close(fd);
            *reason = notALockFile(m_path, opened);
            return false;
        }
        // On a network disk whose lock service cannot be reached (ENOLCK) the writer goes
        // on unlocked rather than never saving: the file is still replaced in one step.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno == ENOLCK) {
            struct stat named {};
            if (::stat(m_name.constData(), &named) != 0 || !sameFile(named, opened)) {
                // Its holder removed it after we opened it; the next one is a new file.
                ::close(fd);
                continue;
            }
            m_fd = fd;
            if (!writable)
                return true;
            // Writing who holds it is the first write: a full disk shows here.
            const QByteArray who = QByteArray::number(::getpid()) + '\n'
                + QCoreApplication::applicationName().toUtf8() + '\n';
            if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, who.constData(), who.size(), 0) != who.size()) {
                *reason = RegularFile::systemError(folder, errno);
                return false;
            }
            return true;
        }
        if (errno != EWOULDBLOCK) {
            // A read-only descriptor that the system will not lock (some network disks):
            // the lock file is the one that may not be written.
            *reason = RegularFile::systemError(m_path, writable ? errno : openError);
            ::close(fd);
            return false;
        }
        if (waited.elapsed() >= wait_ms) {
            *reason = QStringLiteral("%1: another program is saving the settings just now%2").arg(m_path, holder(fd));
            ::close(fd);
            return false;
        }
        ::close(fd);
        QThread::msleep(retry_ms);
    }
}

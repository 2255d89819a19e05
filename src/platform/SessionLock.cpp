#include "platform/SessionLock.h"

#include "platform/WaylandDisplay.h"
#include "runtime/files/LocalPath.h"

#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

SessionLock::~SessionLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString SessionLock::path(const QString& runtimeDir, const QString& waylandDisplay, const QString& holder)
{
    if (runtimeDir.isEmpty())
        return {};
    // Every name of the compositor's socket (its whole path, its name in the runtime
    // folder, a link to it) is one session: the lock is named for the socket file itself.
    const QByteArray socket =
        WaylandDisplay::socketPath(LocalPath::toBytes(runtimeDir), LocalPath::toBytes(waylandDisplay));
    struct stat status {};
    if (::stat(socket.constData(), &status) == 0)
        return runtimeDir
            + QString("/%1-socket-%2-%3.lock").arg(holder).arg(quint64(status.st_dev)).arg(quint64(status.st_ino));
    // No socket file to name (a connection handed over in WAYLAND_SOCKET): the display's
    // name, whose slashes cannot stand in a file name.
    QString name = waylandDisplay;
    name.replace('/', '_');
    return runtimeDir + "/" + holder + "-" + name + ".lock";
}

QString SessionLock::x11Path(const QString& runtimeDir, const QString& x11Display, const QString& holder)
{
    if (runtimeDir.isEmpty())
        return {};
    // host:number.screen; no host and "unix" are the local display's socket.
    static const QRegularExpression name(QStringLiteral("^(.*):(\\d+)(\\.\\d+)?$"));
    const QRegularExpressionMatch parts = name.match(x11Display);
    QString key = x11Display;
    if (parts.hasMatch()) {
        const QString host = parts.captured(1);
        key = host.isEmpty() || host == "unix" ? parts.captured(2) : host + "-" + parts.captured(2);
    }
    key.replace('/', '_');
    return runtimeDir + "/" + holder + "-x11-" + key + ".lock";
}

bool SessionLock::take(const QString& runtimeDir, const QString& waylandDisplay, QString* error)
{
    return takePath(path(runtimeDir, waylandDisplay), error);
}

bool SessionLock::takePath(const QString& path, QString* error)
{
    if (m_fd >= 0)
        return true;
    if (path.isEmpty()) {
        *error = "XDG_RUNTIME_DIR is not set, so no lock file can be kept";
        return false;
    }
    const QByteArray name = LocalPath::toBytes(path);
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    const int openError = errno;
    // A lock file left by another user (a show started with sudo) that may be read: flock
    // takes a read-only descriptor as well.
    if (fd < 0 && ::access(name.constData(), F_OK) == 0)
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = QString("cannot open the lock file %1: %2")
                     .arg(path, QString::fromLocal8Bit(std::strerror(openError)));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        ::close(fd);
        if (reason != EWOULDBLOCK)
            *error = QString("cannot lock %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(reason)));
        return false;
    }
    m_fd = fd;
    return true;
}

bool SessionLock::heldByAnother(const QString& path)
{
    QString error;
    return !takePath(path, &error) && error.isEmpty();
}

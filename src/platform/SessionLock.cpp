#include "platform/SessionLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SessionLock::~SessionLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString SessionLock::path(const QString& runtimeDir, const QString& waylandDisplay)
{
    // WAYLAND_DISPLAY may be a socket's whole path; its slashes cannot stand in a file name.
    QString name = waylandDisplay;
    name.replace('/', '_');
    return runtimeDir + "/chronivex-" + name + ".lock";
}

bool SessionLock::take(const QString& runtimeDir, const QString& waylandDisplay, QString* error)
{
    if (m_fd >= 0)
        return true;
    if (runtimeDir.isEmpty()) {
        *error = "XDG_RUNTIME_DIR is not set, so no lock file can be kept";
        return false;
    }
    const QString path = SessionLock::path(runtimeDir, waylandDisplay);
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = QString("cannot open the lock file %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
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

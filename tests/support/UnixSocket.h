// A listening Unix socket at a path, as a compositor makes its display's: it takes
// connections into its queue and never answers them, as a compositor that hangs.
#pragma once

#include <QByteArray>

#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class UnixSocket {
public:
    explicit UnixSocket(const QByteArray& path)
        : m_path(path)
        , m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        if (m_fd < 0 || size_t(path.size()) >= sizeof address.sun_path)
            return;
        std::memcpy(address.sun_path, path.constData(), path.size());
        m_listening =
            ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(m_fd, 8) == 0;
    }
    ~UnixSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_listening)
            ::unlink(m_path.constData());
    }
    UnixSocket(const UnixSocket&) = delete;
    UnixSocket& operator=(const UnixSocket&) = delete;

    bool listening() const { return m_listening; }
    // Takes the next connection off the queue and closes it at once; false when none comes
    // within 5 s.
    bool acceptAndClose() const
    {
        pollfd waiting { m_fd, POLLIN, 0 };
        if (::poll(&waiting, 1, 5000) != 1)
            return false;
        const int connection = ::accept(m_fd, nullptr, nullptr);
        if (connection < 0)
            return false;
        ::close(connection);
        return true;
    }

private:
    QByteArray m_path;
    int m_fd;
    bool m_listening { false };
};

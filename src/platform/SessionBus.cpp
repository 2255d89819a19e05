/*
 * Tests whether the session bus named in the environment reacts to the start of a D-Bus login, and
 * disables it when it stays silent. dropSilent() drives the rest: the address goes through
 * unixSocket() to get socket bytes, answers() tries them against one deadline, and the result
 * decides whether the variable is replaced. Nothing is kept between calls; the environment is the
 * only thing changed.
 */
#include "platform/SessionBus.h"

#include "platform/DescriptorWait.h"

#include <QByteArrayList>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

QByteArray unescaped(const QByteArray& value)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // An escape counts only with two hex digits after it: "%2f" gives 2 * 16 + 15 = 47, a
        // slash. A cut-off or malformed one stays as it is written.
        if (value[i] == '%' && i + 2 < value.size() && hexDigit(value[i + 1]) >= 0 && hexDigit(value[i + 2]) >= 0) {
            bytes += char(hexDigit(value[i + 1]) * 16 + hexDigit(value[i + 2]));
            i += 2;
        } else {
            bytes += value[i];
        }
    }
    return bytes;
}

} // namespace

QByteArray SessionBus::unixSocket(const QByteArray& address)
{
    for (const QByteArray& entry : address.split(';')) {
        if (!entry.startsWith("unix:"))
            continue;
        // Split before unescaping, so an escaped comma (%2c) stays part of the value.
        for (const QByteArray& pair : entry.mid(5).split(',')) {
            if (pair.startsWith("path="))
                return unescaped(pair.mid(5));
            if (pair.startsWith("abstract="))
                return '\0' + unescaped(pair.mid(9));
        }
    }
    return {};
}

std::optional<bool> SessionBus::answers(const QByteArray& socket, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (socket.isEmpty() || size_t(socket.size()) > sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, socket.constData(), size_t(socket.size()));
    // A path counts its closing NUL, here 2 + 18 + 1 = 21 for "/run/user/1000/bus". In an abstract
    // name every byte counts, so one more would name another socket.
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(socket.size())
                                  + (socket.startsWith('\0') ? 0 : 1));
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return std::nullopt;
    std::optional<bool> answered;
    // EAGAIN means the listener's queue is full. The send below then fails, which gives false, a
    // silent bus; other errors leave nullopt.
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), length) == 0 || errno == EAGAIN
        || errno == EINPROGRESS) {
        // The first step of every connection: a NUL byte, then the client's credentials.
        const QByteArray hello = QByteArray(1, '\0') + "AUTH EXTERNAL " + QByteArray::number(::getuid()).toHex()
            + "\r\n";
        // Any readable state passes, even a closed connection, since only silence makes a caller
        // hang.
        answered = DescriptorWait::until(descriptor, POLLOUT, deadline) > 0
            && ::send(descriptor, hello.constData(), size_t(hello.size()), MSG_NOSIGNAL) == hello.size()
            && DescriptorWait::until(descriptor, POLLIN, deadline) > 0;
    }
    ::close(descriptor);
    return answered;
}

QString SessionBus::dropSilent()
{
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // A bus that could not be asked counts as answering, so its address stays.
    if (answers(unixSocket(address), AnswerTimeout).value_or(true))
        return {};
    // The value libdbus refuses at once, which keeps it from launching a bus of its own.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    return QStringLiteral("the session bus \"%1\" does not answer (waited %2 s); the program goes on without it")
        .arg(QString::fromLocal8Bit(address))
        .arg(AnswerTimeout.count());
}

// The session bus asked before Qt starts: the socket read from the bus address, and a bus
// that takes the connection and never answers told from one that answers, within the limit.
#include "platform/SessionBus.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// One row of the table: a bus address as the environment variable would give it, and the socket
// name expected from it, empty where the address has no unix entry.
struct Address {
    const char* address;
    // Held as bytes with a length, because an abstract socket's name starts with a zero byte, at
    // which a plain C string would end.
    QByteArray socket;
};

// The order of the keys does not matter, %20 and %2c turn into a space and a comma, and a tcp
// entry before the unix one is passed over. A broken escape such as %zz or %4 stays as it is
// written.
const Address Addresses[] = {
    { "unix:path=/run/user/1000/bus", "/run/user/1000/bus" },
    { "unix:abstract=/tmp/dbus-Xy1,guid=0123", QByteArray("\0/tmp/dbus-Xy1", 14) },
    { "unix:guid=0123,path=/tmp/a%20b%2c", "/tmp/a b," },
    { "tcp:host=localhost,port=1;unix:path=/tmp/second", "/tmp/second" },
    { "tcp:host=localhost,port=1", "" },
    { "disabled:", "" },
    { "", "" },
    { "unix:path=/tmp/%zz%4", "/tmp/%zz%4" },
};

TEST(SessionBusAddress, NamesTheSocketOfItsFirstUnixEntry)
{
    for (const Address& row : Addresses)
        EXPECT_EQ(SessionBus::unixSocket(row.address), row.socket) << row.address;
}

// A socket that takes connections into its queue; it answers the first one only when asked.
class Listener {
public:
    explicit Listener(const QString& path)
    {
        // Zeroed first, so a path shorter than sun_path is followed by its terminating zero.
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        m_path = path.toLocal8Bit();
        std::memcpy(address.sun_path, m_path.constData(), size_t(m_path.size()));
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_EQ(::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // From here on the kernel completes connections by itself, without an accept. A listener
        // left like this is the silent bus.
        EXPECT_EQ(::listen(m_socket, 4), 0);
    }
    ~Listener()
    {
        // The thread still uses m_socket, so it must end before the socket is closed. A listener
        // that was never told to answer has no thread to join.
        if (m_answerer.joinable())
            m_answerer.join();
        ::close(m_socket);
    }
    void answerAsABusDoes()
    {
        // On a thread of its own, since the test's thread is itself waiting inside
        // SessionBus::answers().
        m_answerer = std::thread([this] {
            const int client = ::accept(m_socket, nullptr, nullptr);
            char hello[64];
            // Waits until the client has spoken first, then sends 21 bytes: "OK ", 16 digits and
            // the line end, without the string's zero.
            EXPECT_GT(::read(client, hello, sizeof hello), 0);
            EXPECT_GT(::write(client, "OK 0123456789abcdef\r\n", 21), 0);
            ::close(client);
        });
    }
    const QByteArray& path() const { return m_path; }

private:
    QByteArray m_path;
    int m_socket { -1 };
    std::thread m_answerer;
};

TEST(SessionBusAnswer, ASilentBusIsToldWithinTheLimitAndDropped)
{
    using namespace std::chrono;
    QTemporaryDir dir;
    Listener silent(dir.filePath("silent"));
    const auto started = steady_clock::now();
    // The result has three states: true for an answer, false for a connection without one, nullopt
    // where no connection came about.
    EXPECT_EQ(SessionBus::answers(silent.path(), milliseconds(300)), false);
    const auto waited = steady_clock::now() - started;
    EXPECT_GE(waited, milliseconds(300));
    EXPECT_LT(waited, seconds(2));

    const QByteArray address = "unix:path=" + silent.path();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    // dropSilent() waits by its own limit of 2 s, not by the 300 ms above.
    EXPECT_EQ(SessionBus::dropSilent(), QStringLiteral("the session bus \"%1\" does not answer (waited 2 s); the "
                                                       "program goes on without it")
                                            .arg(QString::fromLocal8Bit(address)));
    EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
}

TEST(SessionBusAnswer, ABusThatAnswersOrCannotBeReachedIsKept)
{
    QTemporaryDir dir;
    Listener bus(dir.filePath("bus"));
    bus.answerAsABusDoes();
    EXPECT_EQ(SessionBus::answers(bus.path(), std::chrono::seconds(5)), true);

    // Nothing there: libdbus says so at once itself.
    const QByteArray missing = "unix:path=" + dir.filePath("none").toLocal8Bit();
    EXPECT_EQ(SessionBus::answers(SessionBus::unixSocket(missing), std::chrono::seconds(5)), std::nullopt);
    // None of these leads to a bus that takes a connection and stays silent, so there is no note
    // and the variable keeps its value.
    for (const QByteArray& address : { missing, QByteArray("disabled:"), QByteArray("tcp:host=localhost,port=1") }) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        EXPECT_TRUE(SessionBus::dropSilent().isEmpty()) << address.constData();
        EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), address);
    }
}

} // namespace

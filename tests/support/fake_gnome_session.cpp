// gnome-session as the idle starter asks it: org.gnome.SessionManager on the session bus,
// answering IsInhibited(flags) from the flags held, given as the argument ("8": idle
// inhibited, as a video player asks; "4": only logging out), after DELAY_MS when a second
// argument gives it, as a busy session does. With --hang it never answers.
// It says "ready" on stdout once it is on the bus, and runs until it is killed.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTimer>
#include <cstdio>

class SessionManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.SessionManager")
public:
    SessionManager(uint held, bool hang, int delay_ms)
        : m_held(held)
        , m_hang(hang)
        , m_delay_ms(delay_ms)
    {
    }

public slots:
    bool IsInhibited(uint flags, const QDBusMessage& call)
    {
        const bool inhibited = (flags & m_held) != 0;
        if (m_hang || m_delay_ms > 0)
            call.setDelayedReply(true);
        if (!m_hang && m_delay_ms > 0)
            QTimer::singleShot(m_delay_ms, this, [call, inhibited] {
                QDBusConnection::sessionBus().send(call.createReply(inhibited));
            });
        return inhibited;
    }

private:
    uint m_held;
    bool m_hang;
    int m_delay_ms;
};

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QString argument = argc >= 2 ? QString(argv[1]) : QString();
    bool number = false;
    const uint held = argument.toUInt(&number);
    bool delayNumber = true;
    const int delay_ms = argc == 3 ? QString(argv[2]).toInt(&delayNumber) : 0;
    if ((!number && argument != "--hang") || argc > 3 || !delayNumber) {
        std::fprintf(stderr, "usage: fake-gnome-session FLAGS [DELAY_MS] | --hang\n");
        return 2;
    }
    SessionManager manager(held, !number, delay_ms);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject("/org/gnome/SessionManager", &manager, QDBusConnection::ExportAllSlots)
        || !bus.registerService("org.gnome.SessionManager")) {
        std::fprintf(stderr, "fake-gnome-session: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return application.exec();
}

#include "fake_gnome_session.moc"

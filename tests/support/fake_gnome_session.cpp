// gnome-session as the idle starter asks it: org.gnome.SessionManager on the session bus,
// answering IsInhibited(flags) from the flags held, given as the argument ("8": idle
// inhibited, as a video player asks; "4": only logging out). With --hang it never answers.
// It says "ready" on stdout once it is on the bus, and runs until it is killed.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <cstdio>

class SessionManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.SessionManager")
public:
    SessionManager(uint held, bool hang)
        : m_held(held)
        , m_hang(hang)
    {
    }

public slots:
    bool IsInhibited(uint flags, const QDBusMessage& call)
    {
        if (m_hang)
            call.setDelayedReply(true);
        return (flags & m_held) != 0;
    }

private:
    uint m_held;
    bool m_hang;
};

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QString argument = argc == 2 ? QString(argv[1]) : QString();
    bool number = false;
    const uint held = argument.toUInt(&number);
    if (!number && argument != "--hang") {
        std::fprintf(stderr, "usage: fake-gnome-session FLAGS | --hang\n");
        return 2;
    }
    SessionManager manager(held, !number);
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

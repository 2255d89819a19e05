#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusServiceWatcher>
#include <QObject>
#include <functional>
#include <map>

// org.freedesktop.ScreenSaver on the session bus, for the sessions where nobody owns it
// (X11 with a window manager, sway): VLC, Kodi, browsers and many players call its Inhibit
// there while they play. The starter owns the name when it is free, at once or once its
// owner has gone, on both paths players use. An inhibit holds until its UnInhibit or
// until its caller's connection goes. Where another owns the name (KDE), the players'
// inhibits are that owner's.
class ScreenSaverService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    static constexpr const char* Name = "org.freedesktop.ScreenSaver";

    // active says whether the starter's show runs.
    ScreenSaverService(QDBusConnection bus, std::function<bool()> active);

    // True while the starter owns the name.
    bool owned() const { return m_owned; }
    // True while a player's inhibit holds.
    bool inhibited() const { return !m_inhibits.empty(); }

public slots:
    uint Inhibit(const QString& application, const QString& reason);
    void UnInhibit(uint cookie);
    bool GetActive();
    // The starter starts the show after its own delay only, and ends it on input only.
    bool SetActive(bool active);
    // What the starter cannot answer or do: said as "not supported".
    uint GetActiveTime();
    uint GetSessionIdleTime();
    void Lock();
    void SimulateUserActivity();

private:
    // Asks for the name, without waiting in the bus's queue for it.
    void own();
    // The caller's inhibits go: it has left the bus.
    void dropInhibits(const QString& caller);
    void notSupported();

    QDBusConnection m_bus;
    std::function<bool()> m_active;
    bool m_owned { false };
    // The caller of each inhibit that holds, by its cookie.
    std::map<uint, QString> m_inhibits;
    uint m_lastCookie { 0 };
    QDBusServiceWatcher m_callers;
    QDBusServiceWatcher m_name;
};

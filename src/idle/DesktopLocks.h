#pragma once

#include <QDBusConnection>
#include <QObject>
#include <functional>

// The desktops' own screen locks on the session bus: GNOME Shell's org.gnome.ScreenSaver
// and KDE's org.freedesktop.ScreenSaver, each with GetActive (locked or blanked) and
// ActiveChanged. KDE's is asked only while another program than the starter owns that
// name. A lock that does not answer within a bound is not active.
class DesktopLocks : public QObject {
    Q_OBJECT
public:
    // askFreedesktop says whether org.freedesktop.ScreenSaver is another program's.
    DesktopLocks(QDBusConnection bus, std::function<bool()> askFreedesktop, QObject* parent = nullptr);

    bool locked() const;

signals:
    // A desktop's lock has come.
    void lockedNow();

private slots:
    void activeChanged(bool active);

private:
    QDBusConnection m_bus;
    std::function<bool()> m_askFreedesktop;
};

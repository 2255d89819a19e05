#pragma once

#include <QDBusConnection>

// Whether KDE Plasma keeps the desktop awake: the players' inhibits reach its screen
// saver service and, through it, its power manager, which answers for them. Asked of both
// of the power manager's services: org.freedesktop.PowerManagement.Inhibit's HasInhibit
// and the PolicyAgent's ListInhibitions. Missing or slow: not held awake.
class KdeInhibit {
public:
    explicit KdeInhibit(QDBusConnection bus = QDBusConnection::sessionBus());

    bool inhibited() const;

private:
    QDBusConnection m_bus;
};

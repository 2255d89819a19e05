#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

// logind on the system bus, as the idle starter asks it: whether the session is locked
// (its LockedHint, which GNOME, KDE and the lockers that swayidle runs set), whether an
// idle inhibitor holds (systemd-inhibit --what=idle: the Manager's BlockInhibited), and
// the moments the session locks or the system is about to sleep. The session is the one
// XDG_SESSION_ID names, else the one of the starter's process. No logind, or one that does
// not answer within a bound: never locked, never inhibited.
class LogindSession : public QObject {
    Q_OBJECT
public:
    explicit LogindSession(QDBusConnection bus = QDBusConnection::systemBus(), QObject* parent = nullptr);

    bool locked() const;
    bool idleInhibited() const;

signals:
    // The session locks, or the system is about to sleep.
    void lockedNow();

private slots:
    void lock();
    void prepareForSleep(bool sleeping);

private:
    QDBusConnection m_bus;
    // The session's object; empty when logind does not know it.
    QString m_session;
};

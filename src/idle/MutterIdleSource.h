#pragma once

#include "idle/IdleSource.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>

// GNOME's idle time: mutter offers no Wayland idle protocol, only its idle monitor on the
// session bus. A watch there belongs to the connection that added it, so the source keeps
// its connection for as long as it watches. mutter's idle watch fires again after each
// new idle period; a user-active watch fires once, so one is added after each idled().
class MutterIdleSource : public IdleSource {
    Q_OBJECT
public:
    explicit MutterIdleSource(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    bool watch(int64_t delay_ms, QString* error) override;
    QString name() const override;

private slots:
    void watchFired(uint id);

private:
    // A watch added by METHOD; 0 (mutter numbers its watches from 1) with *error on failure.
    uint addWatch(const QString& method, const QVariantList& arguments, QString* error);
    void end(const QString& why);

    QDBusConnection m_bus;
    QDBusServiceWatcher m_owner;
    uint m_idleWatch { 0 };
    uint m_activeWatch { 0 };
    bool m_ended { false };
};

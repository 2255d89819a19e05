/*
 * Tells of a desktop's screen lock in two ways: a signal when one becomes active, and locked(),
 * which asks the services in turn and blocks for their answers.
 */
#include "idle/DesktopLocks.h"

#include "idle/BusQuestion.h"

DesktopLocks::DesktopLocks(QDBusConnection bus, std::function<bool()> askFreedesktop, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_askFreedesktop(std::move(askFreedesktop))
{
    // Any sender: naming the service would make Qt wait for its owner unbounded. The
    // starter's own org.freedesktop.ScreenSaver never says ActiveChanged.
    m_bus.connect(QString(), "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver", "ActiveChanged", this,
                  SLOT(activeChanged(bool)));
    m_bus.connect(QString(), "/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged", this,
                  SLOT(activeChanged(bool)));
}

bool DesktopLocks::locked() const
{
    if (!m_bus.isConnected())
        return false;
    // One name serves as service and interface, since both desktops call the two alike.
    const auto active = [this](const char* service, const char* path) {
        return BusQuestion::firstValue(BusQuestion::ask(m_bus, service, path, service, "GetActive")).toBool();
    };
    // The second question is skipped when GNOME's lock is active or the callback says no.
    return active("org.gnome.ScreenSaver", "/org/gnome/ScreenSaver")
        || (m_askFreedesktop() && active("org.freedesktop.ScreenSaver", "/ScreenSaver"));
}

void DesktopLocks::activeChanged(bool active)
{
    // ActiveChanged also comes with false when a lock ends, which is not passed on.
    if (active)
        emit lockedNow();
}

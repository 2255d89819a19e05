#include "platform/LinuxDesktop.h"

#include "platform/SaverWindow.h"
#include "platform/WaylandDisplay.h"
#include "platform/X11Queries.h"
#include "runtime/files/LocalPath.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cstdio>

namespace {

// NOTE: Qt's Wayland platform sends a blank cursor only when the cursor changes, and
// none when the pointer enters a window later: the compositor's arrow would stay over
// the show. A cursor of transparent pixels is sent anew on every entry.
QCursor blankCursor()
{
    if (!WaylandDisplay::inUse())
        return QCursor(Qt::BlankCursor);
    QPixmap transparent(16, 16);
    transparent.fill(Qt::transparent);
    return QCursor(transparent);
}

} // namespace

LinuxDesktop::LinuxDesktop(const SaverWindow& saverWindow)
    : m_saverWindow(saverWindow)
{
}

QSize LinuxDesktop::screenSize_px() const
{
    if (m_saverWindow.id() != 0)
        return m_saverWindow.size_px();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(800, 600);
}

QPoint LinuxDesktop::screenOrigin_px() const
{
    // A daemon's window is the show's whole screen, in its own coordinates.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return m_saverWindow.id() == 0 && screen ? screen->geometry().topLeft() : QPoint();
}

int32_t LinuxDesktop::showCursor(bool show)
{
    const int32_t before = m_cursorCount;
    m_cursorCount += show ? 1 : -1;
    if (before >= 0 && m_cursorCount < 0)
        QGuiApplication::setOverrideCursor(blankCursor());
    else if (before < 0 && m_cursorCount >= 0)
        QGuiApplication::restoreOverrideCursor();
    return m_cursorCount;
}

void LinuxDesktop::setCursorPos(int32_t x_px, int32_t y_px)
{
    // A daemon owns the pointer: moved, it would stay where the show put it after the
    // daemon unblanks, and a locker counts the jump as the user's move.
    if (m_saverWindow.id() != 0)
        return;
    // Other programs watch the session's idle time too: a locked screen saver would take
    // the jump as the user's move and wake to ask for the password.
    if (qEnvironmentVariable(PointerStays) == "1")
        return;
    // Wayland moves no pointer for a client; the hidden pointer stays where it is.
    if (WaylandDisplay::inUse())
        return;
    QCursor::setPos(screenOrigin_px() + QPoint(x_px, y_px));
}

void LinuxDesktop::setTopmost(QWidget& window)
{
    window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window.raise();
}

bool LinuxDesktop::topLevelWindowExists(const QString& title) const
{
    const QString runtimeDir = LocalPath::fromEnvironment("XDG_RUNTIME_DIR");
    if (!WaylandDisplay::inUse()) {
        // Two shows started at one instant both find no window of the other: the lock
        // decides between them, the window finds a show that runs without one.
        if (m_showLock.heldByAnother(SessionLock::x11Path(runtimeDir, LocalPath::fromEnvironment("DISPLAY"))))
            return true;
        return X11Queries::topLevelWindowExists(title);
    }
    // Wayland lets no client look up another's windows: the show's lock stands for its
    // window, the only one the program asks about.
    QString error;
    if (m_showLock.take(runtimeDir, LocalPath::fromEnvironment("WAYLAND_DISPLAY"), &error))
        return false;
    if (error.isEmpty())
        return true;
    std::fprintf(stderr, "chronivex: %s; a second show may start beside this one\n", qPrintable(error));
    return false;
}

#include "platform/LinuxPlatform.h"

#include "platform/CloseRequests.h"
#include "platform/InstallPaths.h"
#include "platform/ProcessStart.h"
#include "platform/WaylandDisplay.h"
#include "platform/X11Queries.h"
#include "runtime/files/LocalPath.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimeZone>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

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

LinuxPlatform::LinuxPlatform(QStringList arguments, QString executableDir)
    : m_arguments(std::move(arguments))
    , m_executableDir(std::move(executableDir))
    , m_previewHost([this] { askToClose(); })
    , m_saverWindow([this] { askToClose(); })
{
}

QString LinuxPlatform::commandLine() const
{
    return m_arguments.join(' ');
}

QString LinuxPlatform::systemDirectory() const
{
    return InstallPaths::systemDirectory(m_executableDir);
}

bool LinuxPlatform::topLevelWindowExists(const QString& title) const
{
    if (!WaylandDisplay::inUse())
        return X11Queries::topLevelWindowExists(title);
    // Wayland lets no client look up another's windows: the show's lock stands for its
    // window, the only one the program asks about.
    QString error;
    if (m_showLock.take(LocalPath::fromEnvironment("XDG_RUNTIME_DIR"), LocalPath::fromEnvironment("WAYLAND_DISPLAY"),
                        &error))
        return false;
    if (error.isEmpty())
        return true;
    std::fprintf(stderr, "chronivex: %s; a second show may start beside this one\n", qPrintable(error));
    return false;
}

QSize LinuxPlatform::screenSize_px() const
{
    if (m_saverWindow.id() != 0)
        return m_saverWindow.size_px();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(800, 600);
}

QPoint LinuxPlatform::screenOrigin_px() const
{
    // A daemon's window is the show's whole screen, in its own coordinates.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return m_saverWindow.id() == 0 && screen ? screen->geometry().topLeft() : QPoint();
}

int32_t LinuxPlatform::showCursor(bool show)
{
    const int32_t before = m_cursorCount;
    m_cursorCount += show ? 1 : -1;
    if (before >= 0 && m_cursorCount < 0)
        QGuiApplication::setOverrideCursor(blankCursor());
    else if (before < 0 && m_cursorCount >= 0)
        QGuiApplication::restoreOverrideCursor();
    return m_cursorCount;
}

void LinuxPlatform::setCursorPos(int32_t x_px, int32_t y_px)
{
    // A daemon owns the pointer: moved, it would stay where the show put it after the
    // daemon unblanks, and a locker counts the jump as the user's move.
    if (m_saverWindow.id() != 0)
        return;
    // Wayland moves no pointer for a client; the hidden pointer stays where it is.
    if (WaylandDisplay::inUse())
        return;
    QCursor::setPos(screenOrigin_px() + QPoint(x_px, y_px));
}

void LinuxPlatform::setTopmost(QWidget& window)
{
    window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window.raise();
}

int32_t LinuxPlatform::timeZoneBias_min() const
{
    return -QTimeZone::systemTimeZone().standardTimeOffset(QDateTime::currentDateTimeUtc()) / 60;
}

QRect LinuxPlatform::clientRect(int64_t window) const
{
    return X11Queries::clientRect(window);
}

bool LinuxPlatform::isWindow(int64_t window) const
{
    return X11Queries::isWindow(window);
}

void LinuxPlatform::embed(QWidget& widget, int64_t hostWindow)
{
    if (hostWindow == 0) {
        m_previewHost.takeBack(widget);
        return;
    }
    // A host that is not there leaves the widget in its form, where nothing shows it. A
    // daemon's window that is gone has asked the program to close (SaverWindow).
    if (!isWindow(hostWindow))
        return;
    const bool saver = hostWindow == m_saverWindow.id();
    if (QWidget* view = saver ? m_saverWindow.shrinkingView(widget) : nullptr) {
        embed(*view, hostWindow);
        return;
    }
    m_previewHost.place(widget, hostWindow);
    if (saver)
        m_saverWindow.follow(widget);
    widget.show();
}

void LinuxPlatform::followSaverWindow(std::function<void(QSize device_px)> resized)
{
    m_saverWindow.onResized(resized);
}

void LinuxPlatform::startAnew(char* const argv[])
{
    ProcessStart::startAnew(argv);
}

void LinuxPlatform::onCloseRequest(std::function<void()> handler)
{
    m_closeRequest = std::move(handler);
    if (!m_closeRequests)
        m_closeRequests = std::make_unique<CloseRequests>([this] { askToClose(); });
}

void LinuxPlatform::askToClose()
{
    if (m_closeRequest)
        m_closeRequest();
}

void LinuxPlatform::terminate(int exitCode)
{
    std::fflush(nullptr);
    ::_exit(exitCode);
}

void LinuxPlatform::reportRuntimeError(const QString& text)
{
    // A screen saver runs unattended: a dialog waiting for a click would keep a dead show
    // alive, so the report goes to stderr only.
    std::fprintf(stderr, "chronivex: %s\n", qPrintable(text));
}

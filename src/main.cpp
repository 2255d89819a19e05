#include "platform/LinuxPlatform.h"
#include "screen/TavoForm.h"
#include "settings/Einst.h"
#include "stage/Program.h"
#include "stage/RealScheduler.h"
#include "startup/ControlForm.h"
#include "startup/Forms.h"
#include "startup/HackSwitches.h"
#include "startup/Main.h"
#include "startup/Module1.h"
#include "startup/StageScale.h"

#include <QApplication>
#include <QWindow>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

// Qt aborts when it cannot reach the display, so the modes that show a window check
// first and say so in one line.
bool needsDisplay(const QString& modeSwitch)
{
    return modeSwitch == "/S" || modeSwitch == "/C" || modeSwitch == "/P";
}

bool usesX11()
{
    const QString requested = qEnvironmentVariable("QT_QPA_PLATFORM");
    return requested.isEmpty() || requested.startsWith("xcb");
}

QtMessageHandler g_qtMessages = nullptr;

// Qt ends a fatal error with abort(), which leaves a core dump: a platform it cannot
// start, or a display that refuses the connection after the check above. The program
// says why in one line and ends with status 1 instead.
void endOnQtFatal(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        g_qtMessages(type, context, message);
        return;
    }
    std::fprintf(stderr, "chronivex: %s\n", qPrintable(message.simplified()));
    std::fflush(stderr);
    ::_exit(1);
}

// A daemon's window as the platform reads it: -window-id names it as XSCREENSAVER_WINDOW
// does, and -root without a daemon's window is the root window. The name it came by, for
// the message when it is not there.
QByteArray nameDaemonWindow(const HackSwitches& hack)
{
    if (!hack.windowId.isEmpty()) {
        qputenv("XSCREENSAVER_WINDOW", hack.windowId.toLocal8Bit());
        return "-window-id";
    }
    if (hack.root && qEnvironmentVariableIsEmpty("XSCREENSAVER_WINDOW"))
        qputenv("XSCREENSAVER_WINDOW", QByteArray::number(LinuxPlatform::rootWindowBeforeStart()));
    return "XSCREENSAVER_WINDOW";
}

// Qt fixes the device pixel ratio when it starts, so the stage's scale in a daemon's
// window is chosen before, from the window's size; the desktop's own settings are kept
// for a start anew.
struct StageScaleSetting {
    std::optional<double> factor;
    QByteArray desktopScaleFactor { qgetenv("QT_SCALE_FACTOR") };
    QByteArray desktopHighDpi { qgetenv("QT_ENABLE_HIGHDPI_SCALING") };

    // Qt draws a ratio below 1 wrongly; the platform shrinks the stage itself.
    void apply(LinuxPlatform& platform) const
    {
        if (factor && *factor < 1)
            platform.setStageShrink(*factor);
    }
    void applyBeforeStart() const
    {
        if (!factor || *factor < 1)
            return;
        // Only this factor: the window's size is in device pixels already.
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        qputenv("QT_SCALE_FACTOR", QByteArray::number(*factor, 'g', 12));
    }
    void restore() const
    {
        for (const auto& [name, value] : { std::pair { "QT_SCALE_FACTOR", desktopScaleFactor },
                                           std::pair { "QT_ENABLE_HIGHDPI_SCALING", desktopHighDpi } })
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
};

// A daemon's window that changes its size may need another scale, which only a start
// anew can give: the program starts again in the same process, which the daemon keeps
// tracking, and the show starts from its beginning.
void followScale(QWindow& window, const StageScaleSetting& scale, bool fill, std::vector<char*> argv)
{
    const auto check = [&window, &scale, fill, argv] {
        const QSize device_px = window.size() * window.devicePixelRatio();
        const auto wanted = StageScale::factor(device_px, fill);
        const bool same = wanted.has_value() == scale.factor.has_value()
            && (!wanted || std::abs(*wanted - *scale.factor) < 0.01 * *scale.factor);
        if (same)
            return;
        scale.restore();
        ::execv("/proc/self/exe", argv.data());
    };
    QObject::connect(&window, &QWindow::widthChanged, &window, check);
    QObject::connect(&window, &QWindow::heightChanged, &window, check);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt takes its own arguments out of argv; a start anew needs them all.
    std::vector<char*> originalArgv(argv, argv + argc + 1);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QString badHackSwitch;
    const auto hack = HackSwitches::parse(arguments.join(' '), &badHackSwitch);
    if (!badHackSwitch.isEmpty()) {
        std::fprintf(stderr, "chronivex: %s\n", qPrintable(badHackSwitch));
        return 1;
    }
    const QString modeSwitch = hack ? QStringLiteral("/S") : Startup::cutSwitch(arguments.join(' '));

    if (usesX11() && !LinuxPlatform::displayAvailable()) {
        if (needsDisplay(modeSwitch)) {
            std::fprintf(stderr, "chronivex: cannot open the X display \"%s\"; this mode needs one\n",
                         qgetenv("DISPLAY").constData());
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    const QByteArray daemonWindowName = hack ? nameDaemonWindow(*hack) : QByteArray("XSCREENSAVER_WINDOW");
    const bool daemonWindow = modeSwitch == "/S" && !qEnvironmentVariableIsEmpty("XSCREENSAVER_WINDOW");
    const bool fill = hack && hack->fill;
    StageScaleSetting scale;
    if (daemonWindow) {
        scale.factor = StageScale::factor(
            LinuxPlatform::windowSizeBeforeStart(LinuxPlatform::windowId(qEnvironmentVariable("XSCREENSAVER_WINDOW"))),
            fill);
        scale.applyBeforeStart();
    }

    g_qtMessages = qInstallMessageHandler(endOnQtFatal);
    QApplication application(argc, argv);
    LinuxPlatform platform(arguments, QCoreApplication::applicationDirPath());
    scale.apply(platform);
    if (modeSwitch == "/S" && platform.saverWindowMissing()) {
        std::fprintf(stderr, "chronivex: %s=\"%s\" names no window to draw the show in\n", daemonWindowName.constData(),
                     qgetenv("XSCREENSAVER_WINDOW").constData());
        return 1;
    }
    RealScheduler scheduler;
    Program program(platform, scheduler);
    Module1 globals;
    Forms forms;

    platform.onCloseRequest([&] {
        for (Form* form : forms.all())
            if (form->isLoaded())
                form->requestClose();
    });
    program.dispatch([&] { Startup::Main(program, globals, forms); });
    if (program.ended() || program.loadedForms() == 0)
        return 0;
    if (daemonWindow && platform.saverWindowHandle())
        followScale(*platform.saverWindowHandle(), scale, fill, originalArgv);
    return QApplication::exec();
}

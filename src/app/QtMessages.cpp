#include "app/QtMessages.h"

#include "app/ProgramLine.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <unistd.h>

namespace {

QtMessageHandler g_qtMessages = nullptr;

// At start Qt looks in XDG_RUNTIME_DIR for a sign that it runs in a Flatpak sandbox, and
// warns when the variable is not set, as MATE starts its hacks. The program keeps nothing
// there, so that one note is no news to the user.
bool isRuntimeDirNote(QtMsgType type, const QString& message)
{
    return type == QtWarningMsg && message.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set");
}

// Qt's messages go on to its own handler, but for that note and a fatal error. Qt ends
// a fatal error with abort(), which leaves a core dump: a platform it cannot start, or a
// display that refuses the connection after the program's own check. The program says
// why in one line and ends with status 1 instead.
void passQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (isRuntimeDirNote(type, message))
        return;
    if (type != QtFatalMsg) {
        g_qtMessages(type, context, message);
        return;
    }
    ProgramLine::say(message.simplified());
    std::fflush(stderr);
    ::_exit(1);
}

} // namespace

void QtMessages::install()
{
    g_qtMessages = qInstallMessageHandler(passQtMessages);
}

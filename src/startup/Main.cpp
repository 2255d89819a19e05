/*
 * Starts the screen saver in the mode its command line asks for. Main() first fills the globals
 * handed to the forms, then picks the mode from the first two characters of the arguments. A
 * switch it does not know creates no form and returns.
 */
#include "startup/Main.h"

#include "platform/Platform.h"
#include "screen/TavoForm.h"
#include "settings/Einst.h"
#include "stage/Conversions.h"
#include "stage/Program.h"
#include "startup/ControlForm.h"
#include "startup/Forms.h"
#include "startup/Module1.h"

namespace Startup {

namespace {

// The window handle after "/P" or "/A": the rest of the argument text, not upper-cased.
int32_t windowHandle(const QString& argumentText)
{
    // Skips the two characters of the switch: "/P1234" leaves "1234", which gives 1234.
    return Conversions::CLng(Conversions::Val(QStringView(argumentText).mid(2)));
}

} // namespace

QString cutSwitch(const QString& argumentText)
{
    const QString cut = argumentText.left(2).toUpper();
    // No arguments at all mean the show; "/p 1234" gives "/P".
    return cut.isEmpty() ? QStringLiteral("/S") : cut;
}

bool WindowAbsent(Program& program, const QString& caption)
{
    return !program.platform().topLevelWindowExists(caption);
}

void Main(Program& program, Module1& globals, Forms& forms)
{
    Platform& platform = program.platform();

    globals.TwipsX = Conversions::CInt(program.screen().twipsPerPixelX());
    globals.TwipsY = Conversions::CInt(program.screen().twipsPerPixelY());
    globals.VideoSetting = Conversions::Val(program.settings().GetSetting("Tavorin", "ScreenSaver", "Video", "0"));

    QString systemDir = platform.systemDirectory();
    // The stored directory ends in a slash whether or not the platform supplies one.
    if (!systemDir.endsWith('/'))
        systemDir += '/';
    globals.SystemDir = systemDir;

    const QString argumentText = platform.commandLine();
    const QString modeSwitch = cutSwitch(argumentText);

    if (modeSwitch == "/C") {
        forms.einst = std::make_unique<Einst>(program, globals);
        forms.einst->Show();
    } else if (modeSwitch == "/S") {
        // A window with this caption means the show is already running, so a second start does
        // nothing.
        if (WindowAbsent(program, TavoForm::Caption)) {
            forms.tavoForm = std::make_unique<TavoForm>(program, globals);
            forms.tavoForm->Show();
        }
    } else if (modeSwitch == "/P") {
        // Set before the form is built, so the form finds the handle in the globals from the
        // start.
        globals.PreviewHwnd = windowHandle(argumentText);
        forms.controlForm = std::make_unique<ControlForm>(program, globals);
        forms.controlForm->Load();
    } else if (modeSwitch == "/A") {
        globals.PreviewHwnd = windowHandle(argumentText);
        platform.changePassword("SCRSAVE", globals.PreviewHwnd);
    }
}

} // namespace Startup

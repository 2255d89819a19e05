/*
 * Reads and stores one option through the program's settings under a fixed application, section
 * and key. Reading and saving share these constants, so a change to one of them leaves values
 * stored earlier unread. Text becomes a number only in value().
 */
#include "runtime/program/VideoSetting.h"

#include "runtime/program/Conversions.h"
#include "runtime/program/Program.h"

namespace VideoSetting {

namespace {

const QString Application = QStringLiteral("Tavorin");
const QString Section = QStringLiteral("ScreenSaver");
const QString Key = QStringLiteral("Video");

} // namespace

QString read(Program& program)
{
    return program.settings().GetSetting(Application, Section, Key, StillText);
}

bool save(Program& program, const QString& text, QString* reason)
{
    return program.settings().SaveSetting(Application, Section, Key, text, reason);
}

QString filePath()
{
    return SettingsStore::filePath(Application);
}

double value(const QString& text)
{
    return Conversions::Val(text);
}

} // namespace VideoSetting

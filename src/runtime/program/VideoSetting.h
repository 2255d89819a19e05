#pragma once

#include <QString>

class Program;

// The program's one stored option: the world clock's earth as a turning video ("1") or a
// still picture ("0"), kept in the settings file as [ScreenSaver] Video of "Tavorin". The
// show reads it, the options dialog stores it, the renderer sets it for its frames, and a
// hack's -video or -still stands for it in one run.
namespace VideoSetting {

// The text a hack's switches stand for, by the switch's name without hyphens.
inline constexpr const char* VideoSwitch = "video";
inline constexpr const char* StillSwitch = "still";
inline constexpr const char* VideoText = "1";
inline constexpr const char* StillText = "0";

// The stored text, or "0" where none is stored.
QString read(Program& program);
// Stores the text; false, with the reason, where the settings file cannot take it.
bool save(Program& program, const QString& text, QString* reason = nullptr);
// The settings file it is kept in, to name where it cannot be stored.
QString filePath();
// The number a stored text or a switch's text stands for (the program's text-to-number rule).
double value(const QString& text);

} // namespace VideoSetting

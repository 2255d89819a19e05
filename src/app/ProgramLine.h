#pragma once

class QString;

// What the program says to its user before and around a run: one line on stderr.
namespace ProgramLine {

// Writes "chronivex: " and the text as one line.
void say(const QString& text);

} // namespace ProgramLine

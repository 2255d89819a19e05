#pragma once

#include <QString>
#include <memory>

class Program;
struct Module1;
class Forms;
struct RunMode;

// The program's entry point, the only code that runs before any form exists, and the
// instance check it alone uses.
namespace ProgramEntry {

// True when no top-level window has that title.
bool WindowAbsent(Program& program, const QString& caption);

// The program's entry: fills the globals every mode needs, then creates the form of the
// mode (or none) and returns.
void Main(Program& program, Module1& globals, Forms& forms, const RunMode& mode);

} // namespace ProgramEntry

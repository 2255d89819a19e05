#pragma once

#include <QString>
#include <memory>

class Program;
struct Module1;
class Forms;

namespace Startup {

// The mode switch: the first two characters of the argument text, upper-cased;
// "/S" when there are no arguments.
QString cutSwitch(const QString& argumentText);

// True when no top-level window has that title.
bool WindowAbsent(Program& program, const QString& caption);

// The program's entry: fills the globals every mode needs, then creates the form of the
// mode (or none) and returns.
void Main(Program& program, Module1& globals, Forms& forms);

} // namespace Startup

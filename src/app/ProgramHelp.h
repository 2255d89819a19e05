#pragma once

class QString;

// The program's answers to --help and --version, which start no run.
namespace ProgramHelp {

// The modes, the hack switches, where the setting is kept and where the manual is; the
// man page's SYNOPSIS and OPTIONS say the same.
QString usage();
// "chronivex" and the version.
QString version();

} // namespace ProgramHelp

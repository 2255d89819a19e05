#pragma once

#include <QByteArray>
#include <QStringList>

// This very program, to be started again as a process of its own. Its file is named by
// the bytes of the system's link to the running executable (a folder named in bytes that
// are no UTF-8 keeps them). Run through the dynamic loader (ld-linux ... chronivex), that
// link names the loader, which is then started with the program's path before the
// arguments.
namespace OwnProgram {

struct Command {
    QByteArray program;
    QStringList arguments;
};

// The command that runs the program with ARGUMENTS; the arguments are paths of LocalPath.
Command command(const QStringList& arguments);

} // namespace OwnProgram

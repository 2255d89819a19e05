#include "platform/OwnProgram.h"

#include "runtime/files/LocalPath.h"

#include <dlfcn.h>
#include <sys/auxv.h>

namespace OwnProgram {

Command command(const QStringList& arguments)
{
    const QByteArray running = LocalPath::toBytes(LocalPath::programFile());
    // The kernel tells a dynamically linked program where it loaded the loader; when the
    // loader itself was started, there is none, and the loader loaded the program.
    if (::getauxval(AT_BASE) != 0)
        return { running, arguments };
    Dl_info here {};
    if (::dladdr(reinterpret_cast<void*>(&command), &here) == 0 || !here.dli_fname || !*here.dli_fname)
        return { running, arguments };
    // As the loader was given it, made absolute.
    const QByteArray path = LocalPath::toAbsoluteBytes(LocalPath::fromBytes(here.dli_fname));
    return { running, QStringList { LocalPath::fromBytes(path) } + arguments };
}

} // namespace OwnProgram

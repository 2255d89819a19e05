#include "platform/ProcessStart.h"

#include "platform/CloseSignals.h"

#include <QByteArray>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

void ProcessStart::prepare()
{
    // A locker may start the program with its standard files closed. The next file or
    // connection opened would take such a number: the X connection would become stderr
    // and Qt's first warning would break it. Each closed one is kept on /dev/null
    // before anything else is opened.
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor)
        if (::fcntl(descriptor, F_GETFD) == -1 && errno == EBADF)
            ::open("/dev/null", O_RDWR);
    CloseSignals::start();
    // A message to a closed stderr must not end the show.
    std::signal(SIGPIPE, SIG_IGN);
    // Without a session bus, the first ask for one would launch a bus daemon that outlives
    // the program; the program needs none.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

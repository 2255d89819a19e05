#include "platform/ProcessStart.h"

#include "platform/CloseSignals.h"

#include <QByteArray>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Set for the program a start anew runs, taken out of the environment at its start.
constexpr char StartedAnewVariable[] = "CHRONIVEX_STARTED_ANEW";
bool g_startedAnew = false;

} // namespace

void ProcessStart::prepare()
{
    g_startedAnew = qEnvironmentVariableIsSet(StartedAnewVariable);
    qunsetenv(StartedAnewVariable);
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

bool ProcessStart::startedAnew()
{
    return g_startedAnew;
}

void ProcessStart::startAnew(char* const argv[])
{
    qputenv(StartedAnewVariable, "1");
    CloseSignals::startAnew("/proc/self/exe", argv);
    qunsetenv(StartedAnewVariable);
}

#include "idle/ShowProcess.h"

#include "platform/LinuxDesktop.h"

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>

ShowProcess::ShowProcess(QString program, QStringList arguments)
    : m_program(std::move(program)), m_arguments(std::move(arguments))
{
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.setInputChannelMode(QProcess::ForwardedInputChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(LinuxDesktop::PointerStays, QStringLiteral("1"));
    m_process.setProcessEnvironment(environment);
    m_process.setChildProcessModifier([starter = ::getpid()] {
        // The show goes with its starter however the starter ends, killed included.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != starter)
            ::_exit(0);
    });
}

ShowProcess::~ShowProcess()
{
    stop();
}

void ShowProcess::start()
{
    m_process.start(m_program, m_arguments);
    if (!m_process.waitForStarted())
        std::fprintf(stderr, "chronivex: the show did not start: %s\n", qPrintable(m_process.errorString()));
}

bool ShowProcess::running() const
{
    return m_process.state() != QProcess::NotRunning;
}

void ShowProcess::stop()
{
    if (!running())
        return;
    m_process.terminate();
    if (m_process.waitForFinished(CloseWait_ms))
        return;
    m_process.kill();
    m_process.waitForFinished(KillWait_ms);
}

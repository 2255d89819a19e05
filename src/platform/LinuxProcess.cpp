#include "platform/LinuxProcess.h"

#include "platform/InstallPaths.h"
#include "platform/ProcessStart.h"

#include <cstdio>
#include <unistd.h>

LinuxProcess::LinuxProcess(QStringList arguments, QString executableDir)
    : m_arguments(std::move(arguments))
    , m_executableDir(std::move(executableDir))
{
}

QString LinuxProcess::commandLine() const
{
    return m_arguments.join(' ');
}

QString LinuxProcess::systemDirectory() const
{
    return InstallPaths::systemDirectory(m_executableDir);
}

void LinuxProcess::onCloseRequest(std::function<void()> handler)
{
    m_closeRequest = std::move(handler);
    if (!m_closeRequests)
        m_closeRequests = std::make_unique<CloseRequests>([this] { askToClose(); });
}

void LinuxProcess::askToClose()
{
    if (m_closeRequest)
        m_closeRequest();
}

void LinuxProcess::startAnew(char* const argv[])
{
    ProcessStart::startAnew(argv);
}

void LinuxProcess::terminate(int exitCode)
{
    std::fflush(nullptr);
    ::_exit(exitCode);
}

void LinuxProcess::reportRuntimeError(const QString& text)
{
    // A screen saver runs unattended: a dialog waiting for a click would keep a dead show
    // alive, so the report goes to stderr only.
    std::fprintf(stderr, "chronivex: %s\n", qPrintable(text));
}

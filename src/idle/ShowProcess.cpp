#include "idle/ShowProcess.h"

#include "platform/LinuxDesktop.h"
#include "runtime/files/LocalPath.h"

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

ShowProcess::ShowProcess(QByteArray program, QStringList arguments)
    : m_program(std::move(program)), m_arguments(std::move(arguments))
{
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.setInputChannelMode(QProcess::ForwardedInputChannel);
}

ShowProcess::~ShowProcess()
{
    stop();
}

void ShowProcess::start()
{
    // Made before the fork: after it the child only runs the program. The environment is
    // the starter's, byte for byte.
    const QByteArray pointerStays = QByteArray(LinuxDesktop::PointerStays) + '=';
    QByteArrayList words { m_program };
    for (const QString& argument : m_arguments)
        words << LocalPath::toBytes(argument);
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    QByteArray pointer = pointerStays + '1';
    std::vector<char*> envp;
    for (char** entry = environ; *entry; ++entry)
        if (!QByteArray(*entry).startsWith(pointerStays))
            envp.push_back(*entry);
    envp.push_back(pointer.data());
    envp.push_back(nullptr);

    m_process.setChildProcessModifier([&, starter = ::getpid()] {
        // The show goes with its starter however the starter ends, killed included.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != starter)
            ::_exit(0);
        // A process group of its own, which the starter's death leaves orphaned: the
        // system then wakes a stopped show with SIGHUP and SIGCONT, where SIGTERM would
        // wait for good.
        ::setpgid(0, 0);
        ::execve(argv[0], argv.data(), envp.data());
        // It failed: QProcess's own try fails as well and reports why.
    });
    m_process.start(QString::fromLocal8Bit(m_program), m_arguments);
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

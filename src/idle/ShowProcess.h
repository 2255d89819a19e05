#pragma once

#include "idle/ShowLauncher.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>

// The show as a child process: the program's own executable with /S, in the idle
// starter's environment, where it leaves the pointer alone, its standard files the
// starter's.
class ShowProcess : public ShowLauncher {
public:
    // How long a stopped show has to close on SIGTERM before SIGKILL ends it; with the
    // wait for SIGKILL, within the grace the starter itself has to close (CloseSignals).
    static constexpr int CloseWait_ms = 1000;
    static constexpr int KillWait_ms = 300;

    // PROGRAM as the bytes of its path and the ARGUMENTS as LocalPath's text: they reach
    // the show byte for byte, which QProcess, taking text, would not do.
    ShowProcess(QByteArray program, QStringList arguments);
    ~ShowProcess() override;

    void start() override;
    bool running() const override;
    void stop() override;

private:
    QByteArray m_program;
    QStringList m_arguments;
    QProcess m_process;
};

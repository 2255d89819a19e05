#pragma once

#include "platform/CloseRequests.h"
#include "runtime/program/Process.h"

#include <QStringList>
#include <memory>

// The program's process on Linux: close requests from outside come as SIGTERM or SIGINT,
// or from a host window (askToClose).
class LinuxProcess : public Process {
public:
    // arguments: the program's arguments after its own name.
    LinuxProcess(QStringList arguments, QString executableDir);

    QString commandLine() const override;
    QString systemDirectory() const override;
    void onCloseRequest(std::function<void()> handler) override;
    void startAnew(char* const argv[]) override;
    [[noreturn]] void terminate(int exitCode) override;
    void reportRuntimeError(const QString& text) override;

    // The close request from outside, whichever way it came.
    void askToClose();

private:
    QStringList m_arguments;
    QString m_executableDir;
    std::function<void()> m_closeRequest;
    std::unique_ptr<CloseRequests> m_closeRequests;
};

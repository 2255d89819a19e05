#pragma once

#include "runtime/program/Process.h"

#include <QStringList>
#include <optional>
#include <vector>

// A scriptable process: its arguments and folder are fields a test sets; its close
// request handler, its starts anew, its end and its error reports are recorded. Its end
// unwinds (ProgramEnd) instead of leaving the process.
class FakeProcess : public Process {
public:
    // Answers.
    QString arguments;
    QString systemDir { "/fake/system/" };

    // Requests seen.
    std::function<void()> closeRequestHandler;
    std::vector<QStringList> startsAnew;
    std::optional<int> terminatedWith;
    QStringList runtimeErrors;

    QString commandLine() const override { return arguments; }
    QString systemDirectory() const override { return systemDir; }
    void onCloseRequest(std::function<void()> handler) override { closeRequestHandler = std::move(handler); }
    void startAnew(char* const argv[]) override;
    [[noreturn]] void terminate(int exitCode) override;
    void reportRuntimeError(const QString& text) override { runtimeErrors << text; }
};

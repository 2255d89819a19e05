#pragma once

#include "app/Forms.h"
#include "app/Main.h"
#include "platform/FakePlatform.h"
#include "runtime/program/Module1.h"
#include "runtime/program/Program.h"
#include "runtime/time/VirtualScheduler.h"

#include <QTemporaryDir>

// One run of the program on the fake platform under the virtual clock, with its own
// empty settings folder. Set the platform's answers, then call start().
struct ShowHarness {
    // A winter weekday at noon, local time.
    static QDateTime defaultStart() { return QDateTime(QDate(2026, 1, 14), QTime(12, 0)); }

    explicit ShowHarness(QDateTime start = defaultStart()) : scheduler(std::move(start))
    {
        qputenv("XDG_CONFIG_HOME", configDir.path().toLocal8Bit());
    }

    // Runs Main with the argument text, as the program's first event.
    void start(const QString& arguments)
    {
        platform.arguments = arguments;
        program.dispatch([this] { Startup::Main(program, globals, forms); });
    }

    QTemporaryDir configDir;
    FakePlatform platform;
    VirtualScheduler scheduler;
    Program program { platform, scheduler };
    Module1 globals;
    Forms forms;
};

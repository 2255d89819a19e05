#pragma once

#include "app/Run.h"
#include "app/RunMode.h"
#include "fakes/FakePlatform.h"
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
        platform.process().arguments = arguments;
        run.start(RunMode::of(arguments));
    }

    QTemporaryDir configDir;
    FakePlatform platform;
    VirtualScheduler scheduler;
    Run run { platform, scheduler };
    // The parts of the run its tests look at.
    Program& program { run.program };
    Module1& globals { run.globals };
    Forms& forms { run.forms };
};

#pragma once

#include "fakes/FakePlatform.h"
#include "show/TavoForm.h"
#include "support/ShowHarness.h"
#include "support/StageInput.h"

#include <gtest/gtest.h>

// The registry key of the desktop settings, where the system keeps whether it asks for the
// password.
inline constexpr int32_t HKEY_CURRENT_USER = int32_t(0x80000001);
inline const QString Desktop = FakeSystemServices::registryPath(HKEY_CURRENT_USER, "Control Panel\\Desktop");

// A test of the show (/S) on the fake platform, with the steps its tests share.
struct ShowTest : ::testing::Test {
    explicit ShowTest(QDateTime start = ShowHarness::defaultStart()) : show(std::move(start)) {}

    ShowHarness show;

    TavoForm& form() { return *show.forms.tavoForm; }
    bool ended() const { return show.platform.process().terminatedWith.has_value() || show.scheduler.quitRequested(); }
    // A 4-byte ScreenSaveUsePassword = 1 on a system that asks for the password itself.
    void askForPassword()
    {
        show.platform.systemServices().id = 1;
        show.platform.systemServices().registry[Desktop]["ScreenSaveUsePassword"]
            = { 4, QByteArray("\x01\x00\x00\x00", 4) };
    }
    // A point of the stage in screen pixels.
    QPoint stage(int x, int y)
    {
        return QPoint(int(form().stage().StageLeft / 15) + x, form().stage().StageTop / 15 + y);
    }
    void moveAt(int64_t time_ms, QPoint point)
    {
        show.scheduler.post(time_ms, [this, point] { StageInput::move(form(), point); });
    }
};

// One run of the show (/S) with the shipped pictures, the keys its tests press at a
// moment of the virtual clock, and the world clock's test fixture.
#pragma once

#include "runtime/controls/Label.h"
#include "show/TavoForm.h"
#include "support/ShowHarness.h"
#include "support/StageInput.h"

#include <gtest/gtest.h>

struct ClockRun {
    void start(uint32_t family = 2, const char* video = nullptr)
    {
        show.platform.systemServices().id = family;
        show.platform.process().systemDir = CHRONIVEX_ASSETS_DIR "/";
        if (video)
            show.program.settings().SaveSetting("Tavorin", "ScreenSaver", "Video", video);
        show.start("/S");
    }
    TavoForm& form() { return *show.forms.tavoForm; }
    bool ended() const { return show.platform.process().terminatedWith.has_value(); }
    void key(int64_t time_ms, int qtKey, const QString& text = {}, Qt::KeyboardModifiers modifiers = {})
    {
        show.scheduler.post(time_ms, [=, this] { StageInput::key(form(), qtKey, text, modifiers); });
        show.scheduler.advanceTo(time_ms);
    }
    QString city() { return form().stage().FFMLabel->caption(); }

    ShowHarness show;
};

struct WorldClock : ::testing::Test, ClockRun {
};

// The show's form on the fake platform: the stage centred on every screen size, the
// cursor count, the guarded close, and the key that asks for the password.
#include "runtime/controls/PictureLayer.h"
#include "runtime/media/EffectLayer.h"
#include "runtime/media/VideoLayer.h"
#include "show/TavoForm.h"
#include "support/ShowHarness.h"
#include "support/ShowTest.h"
#include "support/StageInput.h"

#include <QElapsedTimer>
#include <QThread>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

struct ScreenCase {
    QSize screen_px;
    float stageLeft;
    int32_t stageTop;
    QPoint cursor;
};

class StagePlacement : public ::testing::TestWithParam<ScreenCase> {
};

TEST_P(StagePlacement, CentresTheStageAndParksTheCursor)
{
    const ScreenCase& c = GetParam();
    ShowHarness show;
    show.platform.desktop().screen_px = c.screen_px;
    show.start("/S");
    TavoForm& form = *show.forms.tavoForm;

    EXPECT_EQ(form.stage().StageLeft, c.stageLeft);
    EXPECT_EQ(form.stage().StageTop, c.stageTop);
    const struct {
        Layer* layer;
        float left, top;
    } moved[] = { { form.stage().HimmerPIC, 0, 0 },       { form.stage().Picture1, 0, 2520 },
                  { form.stage().BAN2PIC, 3090, 8480 },   { form.stage().logopic, 6600, 1800 },
                  { form.stage().skypic, 1560, 2545 } };
    for (const auto& m : moved) {
        EXPECT_EQ(m.layer->left_twips(), m.left + c.stageLeft) << m.layer->objectName().toStdString();
        EXPECT_EQ(m.layer->top_twips(), m.top + c.stageTop) << m.layer->objectName().toStdString();
    }
    // Layers inside the stage move with it and keep their own values.
    EXPECT_EQ(form.stage().WT2PIC->left_twips(), 3480);
    EXPECT_EQ(form.stage().WT1PIC->top_twips(), 5950);
    EXPECT_EQ(form.stage().BAN1PIC->left_twips(), 1680);
    ASSERT_EQ(show.platform.desktop().cursorMoves.size(), 1u);
    EXPECT_EQ(show.platform.desktop().cursorMoves[0], c.cursor);
    EXPECT_EQ(form.geometry(), QRect(QPoint(0, 0), c.screen_px));
}

INSTANTIATE_TEST_SUITE_P(Screens, StagePlacement,
                         ::testing::Values(ScreenCase { { 800, 600 }, 0, 0, { 110, 50 } },
                                           ScreenCase { { 1024, 768 }, 1680, 1260, { 222, 134 } },
                                           // The system keeps the cursor target (30, -10) on the screen.
                                           ScreenCase { { 640, 480 }, -1200, -900, { 30, 0 } },
                                           // 22.5 goes to the even neighbour.
                                           ScreenCase { { 800, 603 }, 0, 22, { 110, 51 } },
                                           ScreenCase { { 801, 600 }, 7.5, 0, { 110, 50 } },
                                           // A portrait 4K monitor.
                                           ScreenCase { { 2160, 3840 }, 10200, 24300, { 790, 1670 } },
                                           // The top no longer fits 16 bits.
                                           ScreenCase { { 1024, 4970 }, 1680, 32775, { 222, 2235 } }));

// A new resolution while the show runs, or the compositor moving the show to an output of
// another size: the window takes the new size, the stage goes to its middle with every
// layer on it, and what the show places later stands on the stage where it is now.
TEST(StagePlacement, FollowsTheScreenToANewSizeWhileTheShowRuns)
{
    ShowHarness show;
    show.platform.desktop().screen_px = { 1024, 768 };
    show.start("/S");
    TavoForm& form = *show.forms.tavoForm;
    show.scheduler.post(1000, [&] { StageInput::key(form, Qt::Key_C, "c"); });
    show.scheduler.advanceTo(2000);
    ASSERT_EQ(form.stage().FXImage1->top_twips(), 1260 + 3800);

    show.platform.desktop().screen_px = { 1280, 720 };
    form.windowHandle()->resize(1280, 720);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.stage().StageLeft, 3600);
    EXPECT_EQ(form.stage().StageTop, 900);
    EXPECT_EQ(form.stage().HimmerPIC->pos(), QPoint(240, 60));
    EXPECT_EQ(form.stage().FXImage1->top_twips(), 900 + 3800);
    EXPECT_EQ(form.stage().WT2PIC->left_twips(), 3480) << "a layer inside the stage keeps its place there";
    // The finale's first step, a minute after C.
    show.scheduler.advanceTo(61000);
    EXPECT_EQ(form.stage().FXImage1->top_twips(), 900 + 1700);
    EXPECT_FALSE(show.program.ended());
}

// Tall screens: every top formed from the stage's is the stage-relative top plus
// StageTop, at C and in the finale, and the show runs on.
TEST(TallScreen, KeepsTheStageThroughTheWorldClockAndTheFinale)
{
    for (const QSize screen_px : { QSize(2160, 3840), QSize(1024, 4970), QSize(800, 4470) }) {
        ShowHarness show;
        show.platform.desktop().screen_px = screen_px;
        show.start("/S");
        TavoForm& form = *show.forms.tavoForm;
        const auto at = [&](int64_t time_ms, auto step) { show.scheduler.post(time_ms, step); };
        const std::string name = std::to_string(screen_px.height());
        const float stageTop = form.stage().StageTop;

        at(1000, [&] { StageInput::key(form, Qt::Key_C, "c"); });
        show.scheduler.advanceTo(2000);
        EXPECT_EQ(form.stage().FXImage1->top_twips(), stageTop + 3800) << name;
        // The finale's first step, a minute after C, and its end, which puts the skyline back.
        show.scheduler.advanceTo(61000);
        EXPECT_EQ(form.stage().FXImage1->top_twips(), stageTop + 1700) << name;
        show.scheduler.advanceTo(200000);
        EXPECT_TRUE(form.opening().running()) << name;
        EXPECT_EQ(form.stage().skypic->top_twips(), stageTop + 2545) << name;
        const QStringList& errors = show.platform.process().runtimeErrors;
        EXPECT_TRUE(errors.isEmpty()) << name << ": " << errors.join(", ").toStdString();
        EXPECT_FALSE(show.program.ended()) << name;
    }
}

TEST_F(ShowTest, LoadsWithTheStageTableAndOnlyMegaTimerRunning)
{
    show.start("/S");
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(form().windowTitle(), "Screen Saver Main Form");
    EXPECT_EQ(show.platform.desktop().topmostCalls, 1);
    EXPECT_EQ(form().opening().step(), 0);
    EXPECT_TRUE(form().opening().inFirstRound());
    EXPECT_EQ(show.globals.CityTable[20].name, "Tokio");
    EXPECT_TRUE(form().opening().running());
    EXPECT_FALSE(form().logo().stepping());
    EXPECT_FALSE(form().skyline().stepping());
    EXPECT_FALSE(form().opening().wiping());
    EXPECT_FALSE(form().logo().flickering());
    EXPECT_FALSE(form().earth().videoTimerRunning());
    EXPECT_FALSE(form().finale().running());
    const Stage& stage = form().stage();
    for (QWidget* hidden : std::initializer_list<QWidget*> { stage.FXImage1, stage.FXVid1, stage.BAN2PIC, stage.logopic,
                                                             stage.skypic, stage.WT2PIC, stage.WT1PIC, stage.BAN1PIC })
        EXPECT_FALSE(hidden->isVisibleTo(&form())) << hidden->objectName().toStdString();
    EXPECT_TRUE(form().stage().Picture1->isVisible());
    EXPECT_TRUE(form().stage().HimmerPIC->isVisible());
    EXPECT_EQ(form().Xform()["Sky9"]->size(), QSize(530, 332));
    EXPECT_EQ(form().X2Form()["Stars00b"]->size(), QSize(295, 150));
}

// The image stores read their pictures beside the show once its window has its first
// frame, whether the stage covers the whole window or leaves a margin: no tick decodes.
TEST(ImageStores, ReadAheadFromTheFirstFrameSoThatNoTickDecodes)
{
    constexpr int StorePictures = 18 + 23;
    for (const QSize screen_px : { QSize(800, 600), QSize(1024, 768) }) {
        ShowHarness show;
        show.platform.desktop().screen_px = screen_px;
        show.start("/S");
        // As a full-screen window of that size: the offscreen platform's own screen is
        // 800 x 800.
        show.forms.tavoForm->setWindowState(Qt::WindowNoState);
        show.forms.tavoForm->setGeometry(QRect(QPoint(), screen_px));
        const int afterLoad = Pictures::decodeCount();
        // The first frame and what it starts on the show's clock; the stores' readers then
        // run by themselves.
        QCoreApplication::processEvents();
        show.scheduler.doEvents();
        QElapsedTimer waited;
        waited.start();
        while (Pictures::decodeCount() < afterLoad + StorePictures && waited.elapsed() < 10000)
            QThread::msleep(10);
        EXPECT_EQ(Pictures::decodeCount(), afterLoad + StorePictures)
            << screen_px.width() << " x " << screen_px.height() << ": the stores did not read ahead";
        // Through the logo, the neon, the skyline and the world clock.
        show.scheduler.post(35000, [&] { StageInput::key(*show.forms.tavoForm, Qt::Key_C, "c"); });
        show.scheduler.advanceTo(40000);
        EXPECT_EQ(Pictures::decodeCount(), afterLoad + StorePictures) << screen_px.width() << " x " << screen_px.height();
    }
}

TEST_F(ShowTest, NoPictureIsDecodedAfterLoad)
{
    show.start("/S");
    form().Xform().finishLoading();
    form().X2Form().finishLoading();
    const int afterLoad = Pictures::decodeCount();
    show.scheduler.advance(2 * 60 * 1000);
    EXPECT_EQ(Pictures::decodeCount(), afterLoad);
}

TEST(CursorCount, HidesUntilBelowMinusFive)
{
    for (const auto& [before, after, calls] : { std::tuple { 0, -6, 6 }, { -2, -6, 4 }, { -6, -7, 1 }, { -9, -10, 1 } }) {
        ShowHarness show;
        show.platform.desktop().cursorCount = before;
        show.start("/S");
        EXPECT_EQ(show.platform.desktop().cursorCount, after) << "from " << before << " in " << calls << " calls";
    }
}

TEST_F(ShowTest, UnguardedCloseShowsTheCursorAndEndsTheProgram)
{
    show.platform.systemServices().registry[Desktop]["ScreenSaveUsePassword"]
        = { 4, QByteArray("\x01\x00\x00\x00", 4) };
    show.start("/S"); // family 2: the locker owns the password
    form().requestClose();
    EXPECT_EQ(show.platform.systemServices().passwordChecks, 0);
    EXPECT_EQ(show.platform.desktop().cursorCount, 6);
    EXPECT_TRUE(show.platform.systemServices().screenSaverRunningCalls.empty());
    EXPECT_TRUE(show.scheduler.quitRequested());
}

TEST_F(ShowTest, RefusedPasswordKeepsTheShowRunning)
{
    askForPassword();
    show.platform.systemServices().passwordAnswers = { false };
    show.start("/S");
    EXPECT_EQ(show.platform.systemServices().screenSaverRunningCalls, std::vector<bool> { true });
    form().requestClose();
    EXPECT_EQ(show.platform.systemServices().passwordChecks, 1);
    EXPECT_EQ(show.platform.desktop().cursorCount, -6);
    EXPECT_TRUE(form().isLoaded());
    EXPECT_FALSE(ended());
    show.scheduler.advance(1000);
    EXPECT_EQ(form().opening().step(), 10);
}

TEST_F(ShowTest, AcceptedPasswordClosesAndClearsTheMark)
{
    askForPassword();
    show.platform.systemServices().passwordAnswers = { true };
    show.start("/S");
    form().requestClose();
    EXPECT_EQ(show.platform.desktop().cursorCount, 7);
    EXPECT_EQ(show.platform.systemServices().screenSaverRunningCalls, (std::vector<bool> { true, false }));
    EXPECT_TRUE(show.scheduler.quitRequested());
}

TEST_F(ShowTest, TextValueOneAlsoAsksForThePassword)
{
    show.platform.systemServices().id = 1;
    show.platform.systemServices().registry[Desktop]["ScreenSaveUsePassword"] = { 1, QByteArray("1\0", 2) };
    show.start("/S");
    EXPECT_EQ(show.globals.UsePassword, 1);
    EXPECT_EQ(show.platform.systemServices().screenSaverRunningCalls, std::vector<bool> { true });
}

// A key that is no command asks once, at its key-down; its character asks nothing more.
TEST_F(ShowTest, OneKeyAsksForThePasswordOnce)
{
    askForPassword();
    show.platform.systemServices().passwordAnswers = { false, false, false, false };
    show.start("/S");
    const struct {
        int qtKey;
        const char* text;
    } keys[] = { { Qt::Key_X, "x" }, { Qt::Key_Space, " " }, { Qt::Key_Escape, "\x1b" }, { Qt::Key_Shift, "" } };
    int checks = 0;
    for (const auto& k : keys) {
        StageInput::key(form(), k.qtKey, QString::fromLatin1(k.text));
        EXPECT_EQ(show.platform.systemServices().passwordChecks, ++checks) << "key " << k.qtKey;
    }
    EXPECT_FALSE(ended());
    // The keypad's 3 opens the world clock at its key-down; its character "3" asks.
    StageInput::key(form(), Qt::Key_3, "3", Qt::KeypadModifier);
    EXPECT_EQ(show.platform.systemServices().passwordChecks, checks + 1);
    EXPECT_TRUE(form().stage().WT2PIC->isVisibleTo(&form()));
}

} // namespace

// The preview host on the fake platform: where the picture goes, and how long the
// program lives after the desktop asks the preview to close or its window vanishes.
#include "preview/ControlForm.h"
#include "runtime/controls/PictureLayer.h"
#include "support/ShowHarness.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

constexpr int64_t HostId = 4242;

struct Preview : ShowHarness {
    // A host window of the client size, then /P with the argument text.
    void open(QSize host_px, const QString& arguments)
    {
        // Registered before the start, because the program looks the handle up while it starts.
        platform.windowHosts().hostWindows[HostId] = QRect(QPoint(0, 0), host_px);
        start(arguments);
        ASSERT_TRUE(forms.controlForm);
    }

    ControlForm& form() { return *forms.controlForm; }
    PictureLayer& Picture1() { return *form().findChild<PictureLayer*>("Picture1"); }
    // The end counts only when both sides agree: the program has ended and the scheduler was asked
    // to quit.
    bool ended() const { return program.ended() && scheduler.quitRequested(); }
};

TEST(ControlForm, PlacesThePictureIntoTheHostWindowCutToItsSize)
{
    // &H1092 is hexadecimal for the same handle: 4096 + 9 * 16 + 2 = 4242.
    for (const QString& arguments : { QString("/P 4242"), QString("/p &H1092") }) {
        SCOPED_TRACE(qPrintable(arguments));
        Preview run;
        run.open(QSize(152, 112), arguments);

        EXPECT_TRUE(run.form().isLoaded());
        // The form is loaded but stays hidden; the picture alone goes into the host.
        EXPECT_FALSE(run.form().isVisible());
        EXPECT_TRUE(run.globals.PreviewActive);
        EXPECT_EQ(run.globals.PreviewRect, QRect(0, 0, 152, 112));
        PictureLayer& picture = run.Picture1();
        EXPECT_EQ(picture.left_twips(), 0);
        EXPECT_EQ(picture.top_twips(), 0);
        // There are 15 twips to a pixel: 152 * 15 = 2280, and 112 * 15 = 1680 for the height.
        EXPECT_EQ(picture.width_twips(), 2280);
        EXPECT_EQ(picture.height_twips(), 1680);
        ASSERT_EQ(run.platform.windowHosts().embeds.size(), 1u);
        EXPECT_EQ(run.platform.windowHosts().embeds[0], std::make_pair(static_cast<QWidget*>(&picture), HostId));

        // The preview picture from its top-left corner, cut at the host's edges.
        const QImage shown = picture.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage asset
            = QImage(CHRONIVEX_ASSETS_DIR "/ControlForm/Picture1.gif").convertToFormat(QImage::Format_RGB32);
        // The asset is two pixels larger than the host each way, so the comparison below does test
        // the cut.
        ASSERT_EQ(asset.size(), QSize(154, 114));
        EXPECT_EQ(shown, asset.copy(0, 0, 152, 112));
    }
}

TEST(ControlForm, CloseRequestTakesThePictureBackAndEndsAtTheNextTick)
{
    Preview run;
    run.open(QSize(152, 112), "/P 4242");
    ASSERT_TRUE(run.platform.process().closeRequestHandler);
    // Posted to the virtual clock, so the request runs as an event at 100 ms, before the first
    // tick.
    run.scheduler.post(100, run.platform.process().closeRequestHandler);
    run.scheduler.advanceTo(100);

    ASSERT_EQ(run.platform.windowHosts().embeds.size(), 2u);
    // A second embed, with 0 as the host, is how the picture is taken back.
    EXPECT_EQ(run.platform.windowHosts().embeds[1], std::make_pair(static_cast<QWidget*>(&run.Picture1()), int64_t(0)));
    EXPECT_FALSE(run.globals.PreviewActive);
    EXPECT_FALSE(run.ended());
    // The host window is still there; the tick ends the program all the same.
    run.scheduler.advanceTo(399);
    // The tick keeps its 400 ms beat from the start: the close request at 100 neither ends the
    // program by itself nor moves the tick to 500.
    EXPECT_FALSE(run.ended());
    run.scheduler.advanceTo(400);
    EXPECT_TRUE(run.ended());
    EXPECT_FALSE(run.form().isLoaded());
    EXPECT_TRUE(run.platform.process().runtimeErrors.isEmpty());
}

TEST(ControlForm, OtherMessagesChangeNothing)
{
    Preview run;
    run.open(QSize(152, 112), "/P 4242");
    for (int32_t msg : { 2, 15, 17, 0x0112 }) {
        // Preset to 7 to show that these messages leave the caller's result untouched.
        int32_t result = 7;
        run.form().Msghook1_Message(msg, 1, 2, result);
        EXPECT_EQ(result, 7);
    }
    // Ten ticks of 400 ms pass with the host in place, so a tick by itself ends nothing.
    run.scheduler.advanceTo(4000);
    EXPECT_EQ(run.platform.windowHosts().embeds.size(), 1u);
    EXPECT_TRUE(run.globals.PreviewActive);
    EXPECT_FALSE(run.ended());
}

TEST(ControlForm, VanishedHostEndsTheProgramAtTheNextTick)
{
    Preview run;
    run.open(QSize(320, 240), "/P 4242");
    // The host goes between the ticks at 400 and 800. The test sends no message about it, so the
    // program finds out at the later tick.
    run.scheduler.post(500, [&] { run.platform.windowHosts().hostWindows.erase(HostId); });
    run.scheduler.advanceTo(799);
    EXPECT_FALSE(run.ended());
    run.scheduler.advanceTo(800);
    EXPECT_TRUE(run.ended());
    // Nothing took the picture back: its window went with the host.
    EXPECT_EQ(run.platform.windowHosts().embeds.size(), 1u);
}

// Main takes only an id that names a window; one gone before the form loads (0 for one
// that never was) leaves nothing to show, and the first tick ends the program.
TEST(ControlForm, HostGoneBeforeTheLoadShowsNothingAndEndsAtTheFirstTick)
{
    for (const int32_t window : { 0, 777 }) {
        SCOPED_TRACE(window);
        ShowHarness run;
        run.globals.PreviewHwnd = window;
        run.forms.controlForm = std::make_unique<ControlForm>(run.program, run.globals);
        run.program.dispatch([&] { run.forms.controlForm->Load(); });
        PictureLayer& picture = *run.forms.controlForm->findChild<PictureLayer*>("Picture1");
        EXPECT_EQ(picture.width_twips(), 0);
        EXPECT_EQ(picture.height_twips(), 0);
        EXPECT_TRUE(picture.geometry().isEmpty());
        EXPECT_TRUE(run.globals.PreviewActive);
        run.scheduler.advanceTo(399);
        EXPECT_FALSE(run.program.ended());
        run.scheduler.advanceTo(400);
        EXPECT_TRUE(run.program.ended() && run.scheduler.quitRequested());
        EXPECT_TRUE(run.platform.process().runtimeErrors.isEmpty());
    }
}

} // namespace

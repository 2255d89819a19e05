// The show on every output when it runs in a window of its own, on three offscreen
// outputs: a mirror of the form on each other output, with the stage centred there as on
// the form's own; input on a mirror is the show's input; an output's end takes its mirror
// only. None in a daemon's window.
#include "app/OutputMirrors.h"
#include "app/StageMirror.h"
#include "runtime/controls/Label.h"
#include "runtime/controls/PictureLayer.h"
#include "runtime/program/Module1.h"
#include "support/ShowTest.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>

namespace {

struct OutputMirrorsTest : ShowTest {
    // The primary output, which the show's own window covers.
    virtual QRect primary() const { return { 0, 0, 1024, 768 }; }
    // The show fills the screen (--fill).
    virtual bool fill() const { return false; }

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::screens().size(), 3);
        show.platform.desktop().origin_px = primary().topLeft();
        show.platform.desktop().screen_px = primary().size();
        show.start("/S");
        mirrors = OutputMirrors::forRun(&form(), fill());
        ASSERT_TRUE(mirrors);
    }

    StageMirror& mirrorOn(const char* output)
    {
        for (const auto& mirror : mirrors->mirrors())
            if (mirror->output()->name() == output)
                return *mirror;
        ADD_FAILURE() << "no mirror on " << output;
        return *mirrors->mirrors().front();
    }
    // A point of the stage on a mirror whose stage lies at origin.
    static QPoint stageOn(QPoint origin, int x, int y) { return origin + QPoint(x, y); }

    // The mirror shows the form's frame with the stage at origin, black around it.
    void expectStageAt(StageMirror& mirror, QPoint origin)
    {
        const QImage shown = form().grab().toImage();
        const QImage mirrored = mirror.grab().toImage();
        const QPoint shift = origin - form().stage().HimmerPIC->pos();
        const QRect overlap = form().rect().translated(shift) & mirror.rect();
        EXPECT_EQ(mirrored.copy(overlap), shown.copy(overlap.translated(-shift)));
        EXPECT_EQ(mirrored.pixelColor(origin - QPoint(1, 1)), QColor(Qt::black));
        EXPECT_EQ(mirrored.pixelColor(mirror.width() - 1, mirror.height() - 1), QColor(Qt::black));
    }

    std::unique_ptr<OutputMirrors> mirrors;
};

// Where the stage lies on each other output: centred as Form_Load centres it, in twips
// rounded half to even (111.5 pixels is 112 at the left of the odd-sized output).
const QPoint StageOnOutput2 { 560, 240 };
const QPoint StageOnOutput3 { 112, 83 };

TEST_F(OutputMirrorsTest, EveryOtherOutputGetsAFullScreenMirrorWithTheShowsTitle)
{
    EXPECT_EQ(form().screen()->name(), "OUTPUT-1");
    ASSERT_EQ(mirrors->mirrors().size(), 2u);
    for (const char* output : { "OUTPUT-2", "OUTPUT-3" }) {
        SCOPED_TRACE(output);
        StageMirror& mirror = mirrorOn(output);
        EXPECT_TRUE(mirror.isFullScreen());
        EXPECT_EQ(mirror.screen(), mirror.output());
        EXPECT_EQ(mirror.geometry(), mirror.output()->geometry());
        EXPECT_EQ(mirror.windowTitle(), "Screen Saver Main Form");
    }
}

TEST_F(OutputMirrorsTest, EachMirrorShowsTheFormsFrameWithItsStageCentredAndBlackAround)
{
    for (auto [output, origin] : { std::pair { "OUTPUT-2", StageOnOutput2 }, std::pair { "OUTPUT-3", StageOnOutput3 } }) {
        SCOPED_TRACE(output);
        expectStageAt(mirrorOn(output), origin);
    }
}

// What the mirror's window holds once Qt has painted what is due.
QImage painted(StageMirror& mirror)
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    return mirror.output()->grabWindow(mirror.winId()).toImage();
}

TEST_F(OutputMirrorsTest, EachNewFrameOfTheFormReachesTheMirrors)
{
    StageMirror& mirror = mirrorOn("OUTPUT-2");
    const QImage before = painted(mirror);
    ASSERT_EQ(before, mirror.grab().toImage());
    form().stage().Picture1->setVisible(false);
    const QImage after = painted(mirror);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, mirror.grab().toImage());
}

TEST_F(OutputMirrorsTest, KeysOnAMirrorAreTheShowsKeys)
{
    StageMirror& mirror = mirrorOn("OUTPUT-3");
    StageInput::key(mirror, Qt::Key_C, "c");
    EXPECT_FALSE(ended());
    EXPECT_TRUE(form().stage().FFMLabel->isVisible()) << "C opens the world clock";
    StageInput::key(mirror, Qt::Key_X, "x");
    EXPECT_EQ(show.platform.process().terminatedWith, 0);
}

TEST_F(OutputMirrorsTest, PressOnAMirrorsMarginEndsTheShowAndOnItsStageDoesNot)
{
    StageMirror& mirror = mirrorOn("OUTPUT-2");
    StageInput::press(mirror, stageOn(StageOnOutput2, 400, 300));
    StageInput::press(mirror, stageOn(StageOnOutput2, 110, 50));
    EXPECT_FALSE(ended());
    StageInput::press(mirror, QPoint(5, 5));
    EXPECT_EQ(show.platform.process().terminatedWith, 0);
}

TEST_F(OutputMirrorsTest, MovesOnEveryOutputCountTogether)
{
    StageMirror& second = mirrorOn("OUTPUT-2");
    StageMirror& third = mirrorOn("OUTPUT-3");
    StageInput::move(form(), QPoint(2, 2));
    StageInput::move(second, stageOn(StageOnOutput2, 700, 500));
    StageInput::move(third, QPoint(2, 2));
    EXPECT_EQ(show.globals.MoveCount, 3);
    EXPECT_FALSE(ended());
    StageInput::move(second, QPoint(2, 2));
    EXPECT_EQ(show.platform.process().terminatedWith, 0);
}

TEST_F(OutputMirrorsTest, ClosingAMirrorClosesTheShow)
{
    mirrorOn("OUTPUT-2").close();
    EXPECT_FALSE(form().isLoaded());
}

TEST_F(OutputMirrorsTest, AnOutputThatGoesTakesItsMirrorOnlyAndOneThatComesGetsOne)
{
    QScreen* second = mirrorOn("OUTPUT-2").output();
    emit qGuiApp->screenRemoved(second);
    ASSERT_EQ(mirrors->mirrors().size(), 1u);
    EXPECT_EQ(mirrors->mirrors().front()->output()->name(), "OUTPUT-3");
    EXPECT_TRUE(mirrors->mirrors().front()->isVisible());
    emit qGuiApp->screenAdded(second);
    ASSERT_EQ(mirrors->mirrors().size(), 2u);
    EXPECT_EQ(mirrors->mirrors().back()->output(), second);
    EXPECT_TRUE(mirrors->mirrors().back()->isFullScreen());
}

// On an X display the primary monitor need not lie at 0, 0: the show's own window covers
// it wherever it lies, with the stage in its middle, and every other monitor gets a mirror.
struct PrimaryInTheMiddle : OutputMirrorsTest {
    QRect primary() const override { return { 1024, 0, 1920, 1080 }; }
};

TEST_F(PrimaryInTheMiddle, TheShowCoversItAndEveryOtherOutputGetsAMirror)
{
    EXPECT_EQ(form().screen()->name(), "OUTPUT-2");
    EXPECT_EQ(form().geometry(), primary());
    EXPECT_EQ(form().stage().HimmerPIC->pos(), StageOnOutput2);
    QStringList outputs;
    for (const auto& mirror : mirrors->mirrors())
        outputs << mirror->output()->name();
    EXPECT_EQ(outputs, QStringList({ "OUTPUT-1", "OUTPUT-3" }));
    expectStageAt(mirrorOn("OUTPUT-1"), { 112, 84 });
    expectStageAt(mirrorOn("OUTPUT-3"), StageOnOutput3);
}

// With fill each mirror scales the stage to its output, keeping its shape: on the
// 1920 x 1080 output 1.8 times, 1440 x 1080 in the middle, black beside it; the pointer
// there means the stage's logical pixel it shows, so the mouse rules hold as on the form.
// (The skyline's layer reaches one logical pixel past the stage's right edge.)
struct FilledMirrors : OutputMirrorsTest {
    bool fill() const override { return true; }
};

TEST_F(FilledMirrors, ScaleTheStageToTheirOutputAndTakeThePointerBackToIt)
{
    StageMirror& mirror = mirrorOn("OUTPUT-2");
    const QImage mirrored = mirror.grab().toImage();
    for (const QPoint margin : { QPoint(238, 540), QPoint(1684, 540) })
        EXPECT_EQ(mirrored.pixelColor(margin), QColor(Qt::black)) << margin.x();
    for (const QPoint stage : { QPoint(242, 540), QPoint(1677, 540), QPoint(960, 1), QPoint(960, 1078) })
        EXPECT_NE(mirrored.pixelColor(stage), QColor(Qt::black)) << stage.x() << "," << stage.y();

    // Stage (400, 300) and the bare sky at (110, 50), scaled: neither ends the show.
    StageInput::press(mirror, QPoint(240 + 720, 540));
    for (int i = 0; i < 3; ++i)
        StageInput::move(mirror, QPoint(240 + 198 + i, 90));
    EXPECT_FALSE(ended());
    EXPECT_EQ(show.globals.MoveCount, 0);
    // Picture1 at stage (700, 500), scaled: three moves count, the fourth ends the show.
    for (int i = 0; i < 3; ++i)
        StageInput::move(mirror, QPoint(240 + 1260 + i, 900));
    EXPECT_EQ(show.globals.MoveCount, 3);
    EXPECT_FALSE(ended());
    StageInput::press(mirror, QPoint(100, 540));
    EXPECT_EQ(show.platform.process().terminatedWith, 0);
}

// The mirrors' windows shown now.
size_t shownMirrors()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::count_if(windows.begin(), windows.end(), [](QWidget* window) {
        return dynamic_cast<StageMirror*>(window) && window->isVisible();
    });
}

// Only a show in a window of its own gets mirrors: in a daemon's window the daemon gives
// each monitor a show of its own. They go with the run.
TEST(OutputMirrorsOfARun, ComeWithAShowOfItsOwnAndNotInADaemonsWindow)
{
    for (const int64_t window : { int64_t(0), int64_t(0x1a00007) }) {
        SCOPED_TRACE(window ? "in a daemon's window" : "started by hand");
        {
            ShowHarness show;
            show.platform.desktop().screen_px = { 1024, 768 };
            show.platform.windowHosts().daemonWindow = window;
            show.start(window ? "--root --no-tour" : "/S");
            show.run.mirrorOnOtherOutputs(false);
            EXPECT_EQ(shownMirrors(), window ? 0u : 2u);
        }
        EXPECT_EQ(shownMirrors(), 0u);
    }
}

} // namespace

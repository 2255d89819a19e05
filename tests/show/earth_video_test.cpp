// The earth video opened ahead from the show's first frame: the first C then finds it
// open, and the show looks and says exactly what it would with the video opened at C. A
// video larger than the earth's box shows inside the box.
#include "runtime/controls/PictureLayer.h"
#include "runtime/media/VideoLayer.h"
#include "runtime/program/Program.h"
#include "show/TavoForm.h"
#include "support/ShowHarness.h"
#include "support/StageInput.h"
#include "support/TestClip.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A show with the given earth setting and system folder, C at one second.
struct EarthRun {
    EarthRun(const char* video, const QString& systemDir, QSize screen_px = FakeDesktop().screen_px)
    {
        show.platform.process().systemDir = systemDir;
        show.platform.desktop().screen_px = screen_px;
        show.program.settings().SaveSetting("Tavorin", "ScreenSaver", "Video", video);
        show.start("/S");
        // As a full-screen window of the platform's screen, whether or not Qt's events
        // run: the offscreen platform's own screen is of another size.
        form().setWindowState(Qt::WindowNoState);
        form().setGeometry(QRect(QPoint(), show.platform.desktop().screen_px));
    }
    TavoForm& form() { return *show.forms.tavoForm; }
    // The window's first frame and what it starts on the show's clock.
    void firstFrame()
    {
        QCoreApplication::processEvents();
        show.scheduler.doEvents();
    }
    // The screen at each moment, C pressed at 1000 ms; what went to stderr meanwhile.
    std::vector<QImage> frames(const std::vector<int64_t>& moments, std::string* errors)
    {
        std::vector<QImage> shown;
        testing::internal::CaptureStderr();
        show.scheduler.post(1000, [this] { StageInput::key(form(), Qt::Key_C, "c"); });
        for (const int64_t moment : moments) {
            show.scheduler.advanceTo(moment);
            shown.push_back(form().grab().toImage());
        }
        *errors = testing::internal::GetCapturedStderr();
        return shown;
    }

    ShowHarness show;
};

TEST(EarthVideoOpenedAhead, TheFirstCShowsWhatItShowsOpenedAtC)
{
    QTemporaryDir empty, broken;
    ASSERT_TRUE(empty.isValid() && broken.isValid());
    QFile garbage(broken.filePath("Erde.avi"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, '\x5a'));
    garbage.close();
    const QString assets = CHRONIVEX_ASSETS_DIR "/";
    // Around the C, the video's first tick at 5000 ms and its next frames, and into the finale.
    const std::vector<int64_t> moments { 999, 1000, 1100, 4999, 5000, 5062, 5125, 6000, 9000, 61000, 63000 };
    const struct {
        const char* name;
        const char* video;
        QString systemDir;
        bool opensAhead;
    } cases[] = {
        { "video", "1", assets, true },
        // Nothing shows where the video would be, one line says why, and the show goes on.
        { "video missing", "1", empty.path() + "/", true },
        { "video broken", "1", broken.path() + "/", true },
        { "still earth", "0", assets, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EarthRun atC(c.video, c.systemDir);
        std::string atCErrors;
        const std::vector<QImage> expected = atC.frames(moments, &atCErrors);

        EarthRun ahead(c.video, c.systemDir);
        ahead.firstFrame();
        const QString earthVideo = c.systemDir + "Erde.avi";
        EXPECT_EQ(ahead.form().stage().FXVid1->fileOpenedAhead(), c.opensAhead ? earthVideo : QString());
        std::string aheadErrors;
        const std::vector<QImage> shown = ahead.frames(moments, &aheadErrors);
        EXPECT_EQ(ahead.form().stage().FXVid1->fileOpenedAhead(), QString()) << "the C took what was opened";

        for (size_t i = 0; i < moments.size(); ++i)
            EXPECT_EQ(shown[i], expected[i]) << "at " << moments[i] << " ms";
        EXPECT_EQ(aheadErrors, atCErrors);
        EXPECT_FALSE(ahead.show.platform.process().terminatedWith.has_value());
    }
}

// Where 'shown' differs from 'expected' among the pixels that 'where' picks: how many, and
// the first; empty when none.
std::string differences(const QImage& shown, const QImage& expected, const std::function<bool(QPoint)>& where)
{
    int count = 0;
    QPoint first;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (where(QPoint(x, y)) && shown.pixel(x, y) != expected.pixel(x, y) && count++ == 0)
                first = QPoint(x, y);
    if (count == 0)
        return {};
    return std::to_string(count) + " pixels, the first at " + std::to_string(first.x()) + "," + std::to_string(first.y());
}

// A video larger than the earth's box in place of Erde.avi: it shows scaled down to fit
// inside the box, keeping its shape, in the box's middle. Outside the box, the clock panel
// and the margin around the stage among it, the screen looks as with the shipped video, which
// fills the box; inside it, around the video, as with no video at all.
TEST(EarthVideoLargerThanItsBox, ShowsInsideTheBoxAndLeavesTheRestAsItWas)
{
    // A stage not on whole pixels, with a black margin around it.
    const QSize screen_px(1025, 769);
    const std::vector<int64_t> moments { 5000, 5300, 6000 };
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    std::string errors;
    EarthRun shippedRun("1", CHRONIVEX_ASSETS_DIR "/", screen_px);
    const std::vector<QImage> shipped = shippedRun.frames(moments, &errors);
    EarthRun noVideoRun("1", empty.path() + "/", screen_px);
    const std::vector<QImage> noVideo = noVideoRun.frames(moments, &errors);

    TavoForm& form = shippedRun.form();
    const Screen screen = shippedRun.show.program.screen();
    const Stage& stage = form.stage();
    const QRect box(screen.pixels(stage.StageLeft + 4664), screen.pixels(stage.StageTop + 3800), 178, 180);
    const QRect panel(stage.WT2PIC->mapTo(&form, QPoint()), stage.WT2PIC->size());
    ASSERT_FALSE(panel.intersects(box));
    const struct {
        QSize video;
        QRect shown; // in the box
    } cases[] = {
        { { 1920, 1080 }, { 0, 40, 178, 100 } },
        { { 4096, 4096 }, { 0, 1, 178, 178 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.video.width() << " x " << c.video.height());
        QTemporaryDir systemDir;
        ASSERT_TRUE(systemDir.isValid());
        writeClip(systemDir.filePath("Erde.avi"), c.video, true);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        EarthRun run("1", systemDir.path() + "/", screen_px);
        const std::vector<QImage> frames = run.frames(moments, &errors);
        EXPECT_EQ(errors, "");
        const QRect video = c.shown.translated(box.topLeft());
        for (size_t i = 0; i < moments.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "at " << moments[i] << " ms");
            const QImage& frame = frames[i];
            EXPECT_TRUE(frame.copy(panel) == shipped[i].copy(panel)) << "the clock panel changed";
            EXPECT_EQ(differences(frame, shipped[i], [&](QPoint p) { return !box.contains(p); }), "")
                << "drawn outside the box";
            EXPECT_EQ(differences(frame, noVideo[i], [&](QPoint p) { return box.contains(p) && !video.contains(p); }), "")
                << "drawn in the box around the video";
            // The whole picture, its marked right quarter too, fills the video's place.
            const int shownFrame = int(moments[i] - moments[0]) * ClipRate_fps / 1000 % ClipFrames;
            EXPECT_NEAR(qGreen(frame.pixel(video.left() + video.width() / 4, video.center().y())), greyOf(shownFrame), 6);
            EXPECT_NEAR(qGreen(frame.pixel(video.left() + video.width() * 7 / 8, video.center().y())), MarkGrey, 6);
            EXPECT_NE(frame.pixel(video.topLeft()), noVideo[i].pixel(video.topLeft()));
            EXPECT_NE(frame.pixel(video.bottomRight()), noVideo[i].pixel(video.bottomRight()));
        }
    }
}

} // namespace

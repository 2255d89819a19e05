// The earth video opened ahead from the show's first frame: the first C then finds it
// open, and the show looks and says exactly what it would with the video opened at C.
#include "runtime/media/VideoLayer.h"
#include "show/TavoForm.h"
#include "support/ShowHarness.h"
#include "support/StageInput.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A show with the given earth setting and system folder, C at one second.
struct EarthRun {
    EarthRun(const char* video, const QString& systemDir)
    {
        show.platform.systemDir = systemDir;
        show.program.settings().SaveSetting("Tavorin", "ScreenSaver", "Video", video);
        show.start("/S");
        // As a full-screen window of the platform's screen, whether or not Qt's events
        // run: the offscreen platform's own screen is of another size.
        form().setWindowState(Qt::WindowNoState);
        form().setGeometry(QRect(QPoint(), show.platform.screen_px));
    }
    TavoForm& form() { return *show.forms.tavoForm; }
    // The window's first frame and what it starts.
    void firstFrame()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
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
        EXPECT_EQ(ahead.form().FXVid1->fileOpenedAhead(), c.opensAhead ? earthVideo : QString());
        std::string aheadErrors;
        const std::vector<QImage> shown = ahead.frames(moments, &aheadErrors);
        EXPECT_EQ(ahead.form().FXVid1->fileOpenedAhead(), QString()) << "the C took what was opened";

        for (size_t i = 0; i < moments.size(); ++i)
            EXPECT_EQ(shown[i], expected[i]) << "at " << moments[i] << " ms";
        EXPECT_EQ(aheadErrors, atCErrors);
        EXPECT_FALSE(ahead.show.platform.terminatedWith.has_value());
    }
}

} // namespace

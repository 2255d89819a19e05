// Faults from outside on the fake platform: a damaged earth video, a settings file that
// cannot be kept, a preview host that vanishes while the preview starts, and an argument
// text of 100,000 characters. In each the program tells what it must and loses nothing.
#include "options/Einst.h"
#include "preview/ControlForm.h"
#include "runtime/controls/CheckBox.h"
#include "runtime/controls/CommandButton.h"
#include "runtime/media/VideoLayer.h"
#include "show/TavoForm.h"
#include "support/ShowHarness.h"
#include "support/StageInput.h"
#include "support/TestClip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The earth segment and finale with Erde.avi damaged in each way: the show goes on
// without the video, says why once on stderr however often C opens it, and returns to its
// opening cycle.
TEST(Faults, DamagedEarthVideoShowsNothingAndTheShowGoesOn)
{
    QTemporaryDir clipDir;
    const QString clipPath = clipDir.filePath("clip.avi");
    writeClip(clipPath);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const QByteArray clip = readFile(clipPath);
    QByteArray absurd = clip;
    // The bitmap header after "strf" holds its size, then the width.
    const qint32 width = 1 << 20;
    absurd.replace(absurd.indexOf("strf") + 12, 4, reinterpret_cast<const char*>(&width), 4);

    const struct {
        const char* what;
        std::optional<QByteArray> bytes;
    } cases[] = {
        { "missing", std::nullopt },
        { "empty", QByteArray() },
        { "truncated", clip.left(clip.size() / 2) },
        { "not an AVI", QByteArray(4096, '\x5a') },
        { "absurd dimensions", absurd },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShowHarness run;
        QTemporaryDir systemDir;
        if (c.bytes)
            writeFile(systemDir.filePath("Erde.avi"), *c.bytes);
        run.platform.process().systemDir = systemDir.path() + "/";
        run.program.settings().SaveSetting("Tavorin", "ScreenSaver", "Video", "1");
        run.start("/S");
        ASSERT_TRUE(run.forms.tavoForm);
        TavoForm& form = *run.forms.tavoForm;
        run.scheduler.post(1000, [&] { StageInput::key(form, Qt::Key_C, "c"); });
        run.scheduler.post(20000, [&] { StageInput::key(form, Qt::Key_C, "c"); });
        // The clock segment, a minute until the finale, its five steps.
        testing::internal::CaptureStderr();
        for (int64_t t = 0; t <= 4 * 60000; t += 100)
            run.scheduler.advanceTo(t);
        const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
        const qsizetype lines = said.count("the video shows nothing");
        EXPECT_LE(lines, 1) << said.toStdString();
        if (!c.bytes) {
            EXPECT_EQ(lines, 1) << said.toStdString();
        }
        EXPECT_FALSE(run.program.ended());
        const QStringList& errors = run.platform.process().runtimeErrors;
        EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
        EXPECT_TRUE(form.opening().running()) << "back in the opening cycle";
    }
}

// The options dialog over a settings file it cannot simply rewrite. Binary garbage opens
// the dialog unchecked; OK keeps the old file as Tavorin.ini.bad and adds the choice to
// the garbage, which stays as it was. A read-only file is replaced when the user may
// replace it (a new file is renamed over it), else OK says it could not store and the
// dialog and the file stay as they were.
TEST(Faults, SettingsFileThatCannotBeKeptLosesNothing)
{
    const QByteArray garbage("\x00\xff[[\x01Video=\x80\n\xfe", 14);
    {
        SCOPED_TRACE("binary garbage");
        ShowHarness run;
        const QString file = SettingsStore::filePath("Tavorin");
        QDir().mkpath(QFileInfo(file).absolutePath());
        writeFile(file, garbage);
        run.start("/C");
        ASSERT_TRUE(run.forms.einst);
        EXPECT_EQ(run.forms.einst->findChild<CheckBox*>("Check1")->value(), 0);
        run.forms.einst->findChild<CommandButton*>("OKBUT")->click();
        EXPECT_TRUE(run.program.ended());
        EXPECT_EQ(readFile(file + ".bad"), garbage);
        EXPECT_EQ(readFile(file), garbage + "\n[ScreenSaver]\nVideo=0\n");
        EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("ScreenSaver/Video"), "0");
    }
    {
        SCOPED_TRACE("read-only file");
        ShowHarness run;
        run.program.settings().SaveSetting("Tavorin", "ScreenSaver", "Video", "0");
        const QString file = SettingsStore::filePath("Tavorin");
        ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QByteArray before = readFile(file);
        run.start("/C");
        ASSERT_TRUE(run.forms.einst);
        run.forms.einst->findChild<CheckBox*>("Check1")->setValue(1);
        run.forms.einst->findChild<CommandButton*>("OKBUT")->click();
        if (QFileInfo(file).isWritable()) {
            // Only the superuser may write it.
            EXPECT_TRUE(run.program.ended());
            EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("ScreenSaver/Video"), "1");
        } else {
            EXPECT_FALSE(run.program.ended());
            EXPECT_TRUE(run.forms.einst->findChild<QMessageBox*>("SaveFailedBox"));
            EXPECT_EQ(readFile(file), before);
        }
    }
}

// Host windows whose preview host is destroyed right after the preview asked its size.
struct VanishingHosts : FakeWindowHosts {
    QRect clientRect(int64_t window) const override
    {
        const QRect rect = FakeWindowHosts::clientRect(window);
        vanished = true;
        return rect;
    }
    bool isWindow(int64_t window) const override { return !vanished && FakeWindowHosts::isWindow(window); }
    mutable bool vanished { false };
};

struct VanishingHostPlatform : FakePlatform {
    VanishingHosts& windowHosts() override { return hosts; }
    VanishingHosts hosts;
};

TEST(Faults, PreviewHostDestroyedBeforeTheEmbedEndsWithinOneInterval)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    VanishingHostPlatform platform;
    platform.process().arguments = "/P 1234";
    platform.windowHosts().hostWindows[1234] = QRect(0, 0, 152, 112);
    VirtualScheduler scheduler(ShowHarness::defaultStart());
    // A test has a Run member of its own.
    ::Run run(platform, scheduler);
    run.start(RunMode::of(platform.process().arguments));
    ASSERT_TRUE(platform.hosts.vanished);
    EXPECT_FALSE(run.program.ended());

    // Timer1 watches the host at its interval; one tick after the host is gone it ends.
    ASSERT_TRUE(run.forms.controlForm);
    scheduler.advance(400);
    EXPECT_TRUE(run.program.ended());
    EXPECT_TRUE(platform.process().runtimeErrors.isEmpty());
}

// An argument text of 100,000 characters: the switch is its first two characters and the
// handle the number after them, however long.
TEST(Faults, ArgumentTextOfAHundredThousandCharacters)
{
    const QString digits(99998, u'9');
    const QString letters(99998, u'x');
    const struct {
        const char* what;
        QString arguments;
        bool form;
        bool error;
    } cases[] = {
        { "show", "/S" + letters, true, false },
        { "options", "/C" + letters, true, false },
        // A rest that reads as no number names no window: said in one line, nothing created.
        { "preview, no number", "/P" + letters, false, false },
        // Digits beyond 32 bits are an overflow: reported, nothing created.
        { "preview, huge number", "/P" + digits, false, true },
        { "password, huge number", "/A" + digits, false, true },
        { "unknown switch", letters + letters, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShowHarness run;
        run.platform.process().systemDir = CHRONIVEX_ASSETS_DIR "/";
        run.start(c.arguments);
        EXPECT_EQ(!run.forms.all().empty(), c.form);
        EXPECT_EQ(!run.platform.process().runtimeErrors.isEmpty(), c.error);
    }
}

} // namespace

// The options dialog on the offscreen platform: what it opens with for each stored value,
// what OK and Cancel store before the program ends, and what it says when it cannot store.
#include "options/OptionsDialog.h"
#include "support/SettingsFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct StoredCase {
    const char* what;
    std::optional<QString> stored;
    int16_t opensWith;
    QString okStores;
};

TEST(Einst, OpensWithTheStoredChoiceAndOkStoresTheBoxValueThenEnds)
{
    const StoredCase cases[] = {
        { "no key", std::nullopt, 0, "0" },
        { "1", "1", 1, "1" },
        { "0", "0", 0, "0" },
        { "letters", "abc", 0, "0" },
        { "2 is grayed", "2", 2, "2" },
        { "halves to even", "2.5", 2, "2" },
        { "rounds to 0", "-0.4", 0, "0" },
        { "hex 1", "&H1", 1, "1" },
        // Values the box cannot show open unchecked; OK repairs them.
        { "3", "3", 0, "0" },
        { "-1", "-1", 0, "0" },
        { "beyond 16 bits", "40000", 0, "0" },
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.what);
        OptionsDialog run;
        run.open(c.stored);
        EXPECT_TRUE(run.dialog().isVisible());
        EXPECT_EQ(run.Check1().value(), c.opensWith);

        run.click(run.OKBUT());
        EXPECT_EQ(run.stored(), c.okStores);
        EXPECT_EQ(run.globals.VideoSetting, c.opensWith);
        EXPECT_TRUE(run.ended());
        EXPECT_FALSE(run.dialog().isLoaded());
        EXPECT_TRUE(run.platform.process().runtimeErrors.isEmpty());
    }
}

TEST(Einst, AByteOrderMarkInFrontOfTheFileIsReadPastAndKept)
{
    // As many editors write a UTF-8 file.
    const QByteArray file = "\xEF\xBB\xBF[ScreenSaver]\r\nVideo=1\r\n";
    OptionsDialog run;
    ASSERT_NO_FATAL_FAILURE(run.openOn(file));
    EXPECT_EQ(run.Check1().value(), 1);

    run.click(run.OKBUT());
    EXPECT_TRUE(run.ended());
    const QString path = SettingsStore::filePath("Tavorin");
    QFile read(path);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), file);
    EXPECT_FALSE(QFileInfo::exists(path + ".bad"));
}

// Hand-edited files spell the names in any case: the dialog opens with the choice they
// hold, and OK rewrites that very line, as the user spelled it, without adding another.
TEST(Einst, NamesInAnyCaseAreReadAndOkRewritesTheUsersLine)
{
    for (const QByteArray& file : { QByteArray("[ScreenSaver]\r\nvideo=1\r\n"), QByteArray("[ScreenSaver]\nVIDEO=1\n"),
                                   QByteArray("[screensaver]\nVideo=1\n"), QByteArray("[SCREENSAVER]\nvideo = 1\n") }) {
        SCOPED_TRACE(file.toStdString());
        OptionsDialog run;
        ASSERT_NO_FATAL_FAILURE(run.openOn(file));
        EXPECT_EQ(run.Check1().value(), 1);

        run.click(run.Check1());
        run.click(run.OKBUT());
        EXPECT_TRUE(run.ended());
        QFile read(SettingsStore::filePath("Tavorin"));
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        QByteArray expected = file;
        expected.replace("1", "0").replace(" = ", "=");
        EXPECT_EQ(read.readAll(), expected);
    }
}

TEST(Einst, OkStoresTheChangedChoice)
{
    OptionsDialog run;
    run.open("0");
    run.click(run.Check1());
    EXPECT_EQ(run.Check1().value(), 1);
    run.click(run.OKBUT());
    EXPECT_EQ(run.stored(), "1");
    EXPECT_TRUE(run.ended());
}

TEST(Einst, CancelAndTheFramesCloseStoreNothing)
{
    struct CloseCase {
        const char* what;
        std::optional<QString> stored;
        std::function<void(OptionsDialog&)> close;
    };
    const CloseCase cases[] = {
        { "Cancel from 0", "0", [](OptionsDialog& run) { run.click(run.CancelBut()); } },
        { "Cancel with no key", std::nullopt, [](OptionsDialog& run) { run.click(run.CancelBut()); } },
        { "frame close", "0", [](OptionsDialog& run) { run.dialog().close(); } },
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.what);
        OptionsDialog run;
        run.open(c.stored);
        run.click(run.Check1());
        c.close(run);
        EXPECT_EQ(run.stored(), c.stored);
        EXPECT_EQ(run.globals.VideoSetting, 0);
        EXPECT_TRUE(run.ended());
    }
}

TEST(Einst, OkThatCannotStoreTellsTheUserAndKeepsTheDialogOpen)
{
    OptionsDialog run;
    run.open(std::nullopt);
    // A file where the settings folder belongs: the store cannot be written.
    const QString folder = QFileInfo(SettingsStore::filePath("Tavorin")).absolutePath();
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    run.click(run.Check1());
    run.click(run.OKBUT());
    auto* box = run.dialog().findChild<QMessageBox*>("SaveFailedBox");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), Einst::SaveFailedText);
    // The file, and the reason in plain words.
    EXPECT_EQ(box->informativeText(), SettingsStore::filePath("Tavorin") + "\n" + folder + " is not a folder");
    EXPECT_FALSE(run.ended());
    EXPECT_TRUE(run.dialog().isLoaded());
    EXPECT_TRUE(run.dialog().isVisible());

    // Once the folder can be made, the next OK stores the choice and ends.
    box->accept();
    ASSERT_TRUE(QFile::remove(folder));
    run.click(run.OKBUT());
    EXPECT_EQ(run.stored(), "1");
    EXPECT_TRUE(run.ended());
}

// A refusal that names folders of odd names, markup in one ("<h1>big</h1>") and 250
// characters in another: the box shows them as the characters they are, every line of
// them, and wraps them inside the screen instead of growing past its edge.
TEST(Einst, ARefusalShowsOddFolderNamesAsTheyAreWrappedInsideTheScreen)
{
    OptionsDialog run;
    run.open(std::nullopt);
    const QString config = run.configDir.path() + "/<h1>big</h1>/" + QString(250, u'n');
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    // A file where the settings folder belongs.
    writeSettingsFile(config + "/Tavorin", "");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    run.click(run.OKBUT());
    auto* box = run.dialog().findChild<QMessageBox*>("SaveFailedBox");
    ASSERT_TRUE(box);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    QString shown = box->informativeText();
    // The names whole, with invisible break opportunities in the long one.
    EXPECT_EQ(shown.remove(QChar(0x200B)),
              SettingsStore::filePath("Tavorin") + "\n" + config + "/Tavorin is not a folder");
    for (QLabel* label : box->findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "lines cut off";
    }
    const QRect screen = box->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(box->frameGeometry()))
        << "the box " << box->frameGeometry().x() << ", " << box->frameGeometry().y() << ", "
        << box->frameGeometry().width() << " x " << box->frameGeometry().height() << " on a screen of "
        << screen.width() << " x " << screen.height();
    EXPECT_FALSE(run.ended());
}

} // namespace

// The INI lines of the settings file: which entry a key reads from, and that a change
// rewrites only that key's lines, every other byte as it was.
#include "runtime/files/IniText.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Runs the INI functions on byte strings in memory, mostly as tables of small texts with the
// result each must give. A lookup takes a section and a key; a change returns a new text, which is
// compared byte for byte or read back through the lookup, so that writing and reading stay in
// step. Failure messages print the bytes percent-encoded, which makes line ends and bytes beyond
// ASCII visible.
std::string shown(QByteArrayView bytes)
{
    // The characters passed here stay as they are, so the INI punctuation remains readable, while
    // a line feed appears as %0A.
    return bytes.toByteArray().toPercentEncoding(" =[];#\"").toStdString();
}

TEST(IniText, ReadsTheKeysLastEntryInTheSection)
{
    struct ReadCase {
        const char* what;
        QByteArray file;
        // No value means that no entry was found; an entry with nothing after the equals sign
        // gives an empty text instead.
        std::optional<QByteArray> video;
    };
    // A semicolon ends the value unless it stands in quotes: 2 ; grayed reads as 2, but "1;2"
    // keeps all three characters. The last entry wins across repeated sections too, so 1, then 5
    // under [Other], then 3 gives 3. A byte-order mark is skipped at the start of the text;
    // further on it becomes part of the key, which then no longer matches.
    const ReadCase cases[] = {
        { "plain", "[ScreenSaver]\nVideo=1\n", "1" },
        { "blanks and tabs around", "[ScreenSaver]\n \t Video \t= \t1 \t\n", "1" },
        { "quoted", "[ScreenSaver]\nVideo=\"1\"\n", "1" },
        { "quoted blanks stay", "[ScreenSaver]\nVideo=\" 1 \"\n", " 1 " },
        { "comment after the value", "[ScreenSaver]\nVideo=2 ; grayed\n", "2" },
        { "quoted semicolon", "[ScreenSaver]\nVideo=\"1;2\"\n", "1;2" },
        { "comma is text", "[ScreenSaver]\nVideo=1,5\n", "1,5" },
        { "equals sign in the value", "[ScreenSaver]\nVideo=1=2\n", "1=2" },
        { "empty value", "[ScreenSaver]\nVideo=\n", "" },
        { "Windows line ends", "[ScreenSaver]\r\nVideo=1\r\n", "1" },
        { "carriage returns alone", "[ScreenSaver]\rVideo=1\r", "1" },
        { "no line end at the end", "[ScreenSaver]\nVideo=1", "1" },
        { "header with blanks and text after it", "  [ ScreenSaver ] x\nVideo=1\n", "1" },
        { "last entry wins", "[ScreenSaver]\nVideo=1\nVideo=2\n", "2" },
        { "section given twice", "[ScreenSaver]\nVideo=1\n[Other]\nVideo=5\n[ScreenSaver]\nVideo=3\n", "3" },
        { "comments and strange lines around", "; c\n# c\nnonsense\n[ScreenSaver]\n#Video=4\nVideo=1\n", "1" },
        { "other section", "[Other]\nVideo=1\n", std::nullopt },
        { "before any header", "Video=1\n[ScreenSaver]\n", std::nullopt },
        { "header never closed", "[ScreenSaver\nVideo=1\n", std::nullopt },
        { "empty file", "", std::nullopt },
        { "byte-order mark before the header", "\xEF\xBB\xBF[ScreenSaver]\nVideo=1\n", "1" },
        { "byte-order mark before a comment", "\xEF\xBB\xBF; c\r\n[ScreenSaver]\r\nVideo=2\r\n", "2" },
        { "byte-order mark alone", "\xEF\xBB\xBF", std::nullopt },
        { "byte-order mark in the middle is text", "[ScreenSaver]\n\xEF\xBB\xBFVideo=1\n", std::nullopt },
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(IniText::value(c.file, "ScreenSaver", "Video"), c.video) << c.what;
}

TEST(IniText, AChangeRewritesOnlyTheKeysLines)
{
    struct ChangeCase {
        const char* what;
        QByteArray before;
        QByteArray after;
    };
    // A changed line is written anew as key=value, so its indent, quotes and trailing comment go.
    // A missing key is put right below the header, and a missing section at the end, after a line
    // end if the text lacks one. New lines take the line ends of the file, or a plain line feed
    // where it has none. The binary case gives its lengths, 14 and 37, because a plain literal
    // would stop at its first zero byte.
    const ChangeCase cases[] = {
        { "empty file", "", "[ScreenSaver]\nVideo=1\n" },
        { "the file the store writes", "[ScreenSaver]\nVideo=0\n", "[ScreenSaver]\nVideo=1\n" },
        { "comments, Latin-1 text, other sections",
          "; Kommentar f\xfcr mich\n[Other]\nName=J\xfcrgen\n[ScreenSaver]\nSpeed = 3\n  Video = \"0\" ; aus\n\n[Last]\nX=1",
          "; Kommentar f\xfcr mich\n[Other]\nName=J\xfcrgen\n[ScreenSaver]\nSpeed = 3\nVideo=1\n\n[Last]\nX=1" },
        { "Windows line ends", "[ScreenSaver]\r\nVideo=0\r\n", "[ScreenSaver]\r\nVideo=1\r\n" },
        { "every entry of the key", "[ScreenSaver]\nVideo=0\n[ScreenSaver]\nVideo=2\n",
          "[ScreenSaver]\nVideo=1\n[ScreenSaver]\nVideo=1\n" },
        { "section without the key", "[ScreenSaver]\r\nSpeed=3\r\n", "[ScreenSaver]\r\nVideo=1\r\nSpeed=3\r\n" },
        { "header as the last line", "[ScreenSaver]", "[ScreenSaver]\nVideo=1\n" },
        { "no section, no line end", "[Other]\nX=1", "[Other]\nX=1\n[ScreenSaver]\nVideo=1\n" },
        { "the key in another section stays", "[Other]\nVideo=0\n", "[Other]\nVideo=0\n[ScreenSaver]\nVideo=1\n" },
        { "lines nobody reads stay", "[ScreenSaver\nVideo=\"1\nno equals sign\n",
          "[ScreenSaver\nVideo=\"1\nno equals sign\n[ScreenSaver]\nVideo=1\n" },
        { "binary garbage", QByteArray("\x00\xff[[\x01Video=\x80\n\xfe", 14),
          QByteArray("\x00\xff[[\x01Video=\x80\n\xfe\n[ScreenSaver]\nVideo=1\n", 37) },
        { "byte-order mark stays in front", "\xEF\xBB\xBF[ScreenSaver]\r\nVideo=0\r\n",
          "\xEF\xBB\xBF[ScreenSaver]\r\nVideo=1\r\n" },
        { "byte-order mark, section added", "\xEF\xBB\xBF[Other]\nX=1", "\xEF\xBB\xBF[Other]\nX=1\n[ScreenSaver]\nVideo=1\n" },
        { "byte-order mark alone", "\xEF\xBB\xBF", "\xEF\xBB\xBF[ScreenSaver]\nVideo=1\n" },
    };
    for (const ChangeCase& c : cases) {
        const QByteArray after = IniText::withValue(c.before, "ScreenSaver", "Video", "1");
        EXPECT_EQ(after, c.after) << c.what << ": " << shown(after);
        // The lookup takes the last entry, so the exact comparison above is what catches an
        // earlier entry left unchanged.
        EXPECT_EQ(IniText::value(after, "ScreenSaver", "Video"), "1") << c.what;
    }
}

// INI files are edited by hand; section and key names match in any case, and OK
// rewrites the very line it read, in the user's spelling.
TEST(IniText, NamesMatchInAnyCaseAndKeepTheUsersSpelling)
{
    struct CaseCase {
        const char* what;
        QByteArray before;
        // Empty where no entry matches; these cases do not tell that from an entry with an empty
        // value.
        QByteArray read;
        QByteArray after;
    };
    // The spelling of the key is kept but not the blanks around the equals sign: VIDEO = 1 becomes
    // VIDEO=0. An added key has no user's spelling to follow and takes the caller's. Entries that
    // differ in case count as the same key, so both are rewritten. The accented name is a
    // different key: it stays, and Video is added above it.
    const CaseCase cases[] = {
        { "key in lower case", "[ScreenSaver]\nvideo=1\n", "1", "[ScreenSaver]\nvideo=0\n" },
        { "key in upper case", "[ScreenSaver]\r\nVIDEO = 1\r\n", "1", "[ScreenSaver]\r\nVIDEO=0\r\n" },
        { "section in lower case", "[screensaver]\nVideo=1\n", "1", "[screensaver]\nVideo=0\n" },
        { "section in upper case", "[SCREENSAVER]\nvIdEo=1\n", "1", "[SCREENSAVER]\nvIdEo=0\n" },
        { "section in other case without the key", "[SCREENSAVER]\nSpeed=3\n", "",
          "[SCREENSAVER]\nVideo=0\nSpeed=3\n" },
        { "last entry in any case wins", "[screensaver]\nVideo=2\n[ScreenSaver]\nVIDEO=1\n", "1",
          "[screensaver]\nVideo=0\n[ScreenSaver]\nVIDEO=0\n" },
        { "a name that differs beyond ASCII", "[ScreenSaver]\nVid\xc3\xa9o=1\n", "",
          "[ScreenSaver]\nVideo=0\nVid\xc3\xa9o=1\n" },
    };
    for (const CaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<QByteArray> read = IniText::value(c.before, "ScreenSaver", "Video");
        EXPECT_EQ(read.value_or(""), c.read);
        const QByteArray after = IniText::withValue(c.before, "ScreenSaver", "Video", "0");
        EXPECT_EQ(after, c.after) << shown(after);
        EXPECT_EQ(IniText::value(after, "ScreenSaver", "Video"), "0");
    }
}

TEST(IniText, TextsThatNeedQuotesReadBackAsWritten)
{
    // Unquoted, the outer blanks and the tab would be trimmed and ;2 would be taken for a comment.
    // The comma and the empty text are here to show that they survive as well.
    for (const QByteArray& text : { QByteArray(" 1 "), QByteArray("1;2"), QByteArray("\t"), QByteArray("1,5"),
                                   QByteArray("") }) {
        const QByteArray file = IniText::withValue("[ScreenSaver]\nVideo=0\n", "ScreenSaver", "Video", text);
        // Checks the round trip and not the written form; for the empty text it also requires that
        // an entry exists.
        EXPECT_EQ(IniText::value(file, "ScreenSaver", "Video"), text) << shown(file);
    }
}

TEST(IniText, TellsLinesThatAreNeitherCommentHeaderNorEntry)
{
    struct LinesCase {
        QByteArray file;
        bool unreadable;
    };
    // An empty key (=v) and an empty section name ([]) still count as readable, as do lines of
    // blanks. A header without its closing bracket does not, nor does a last line without an
    // equals sign, even with no line end. A byte-order mark before a later header makes that line
    // unreadable.
    const LinesCase cases[] = {
        { "", false },
        { "[A]\nk=v\n; c\n# c\n\n \t \n=v\n[]\n", false },
        { "[A]\r\nk=v\r\n", false },
        { "[A\n", true },
        { "[A]\nno equals sign\n", true },
        { "k=v\nlast line", true },
        { QByteArray("\x00\x01", 2), true },
        { "\xEF\xBB\xBF[A]\nk=v\n", false },
        { "\xEF\xBB\xBF", false },
        { "[A]\n\xEF\xBB\xBF[B]\n", true },
    };
    for (const LinesCase& c : cases)
        EXPECT_EQ(IniText::hasUnreadableLines(c.file), c.unreadable) << shown(c.file);
}

} // namespace

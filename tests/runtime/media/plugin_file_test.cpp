// The video plugin's file checked before it is loaded: the built plugin loads; a FIFO, a
// folder, a copy cut short at any length and bytes that are no library are refused with
// their reason, without waiting and before dlopen() could map them.
#include "runtime/media/PluginFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Each row drives one run of the single parameterized test below: make puts a file at the test's
// path, PluginFile::check() judges it, and kind and reason are compared with the answer. A new
// case therefore needs only a new row in the table.
struct PluginCase {
    const char* name;
    // Makes the file at path from the built plugin's bytes.
    void (*make)(const QString& path, const QByteArray& plugin);
    PluginFile::Kind kind;
    // Compared as a prefix and read only for Refused rows, so a row may stop before a number that
    // depends on the build.
    const char* reason; // the reason after the file's name
};

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is flushed and closed on return, so the check afterwards sees all the bytes.
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The length is a template argument so that each instance is a plain function that fits the make
// pointer; a lambda capturing it would not convert.
template <int Bytes>
void cutShort(const QString& path, const QByteArray& plugin)
{
    write(path, plugin.left(Bytes));
}

// Twenty bytes already pass as the start of an ELF object but fall short of its 64-byte header,
// hence "20 of its 64"; no bytes or text get the other reason.
const PluginCase Cases[] = {
    { "TheBuiltPlugin", [](const QString& path, const QByteArray& plugin) { write(path, plugin); },
      PluginFile::Kind::Loadable, "" },
    { "Missing", [](const QString&, const QByteArray&) {}, PluginFile::Kind::Missing, "" },
    { "AFifo", [](const QString& path, const QByteArray&) { ASSERT_EQ(mkfifo(QFile::encodeName(path), 0600), 0); },
      PluginFile::Kind::Refused, " is not a regular file" },
    { "AFolder", [](const QString& path, const QByteArray&) { ASSERT_EQ(mkdir(QFile::encodeName(path), 0700), 0); },
      PluginFile::Kind::Refused, " is not a regular file" },
    { "Empty", cutShort<0>, PluginFile::Kind::Refused, " is not a library of this machine (no 64-bit ELF object)" },
    { "Text", [](const QString& path, const QByteArray&) { write(path, "#!/bin/sh\necho not a library\n"); },
      PluginFile::Kind::Refused, " is not a library of this machine (no 64-bit ELF object)" },
    { "CutInItsHeader", cutShort<20>, PluginFile::Kind::Refused, " is cut short: it holds 20 of its 64 bytes" },
    { "CutAt1000", cutShort<1000>, PluginFile::Kind::Refused, " is cut short: it holds 1000 of its" },
    { "CutAt4096", cutShort<4096>, PluginFile::Kind::Refused, " is cut short: it holds 4096 of its" },
    { "CutAt8192", cutShort<8192>, PluginFile::Kind::Refused, " is cut short: it holds 8192 of its" },
    { "CutAt20000", cutShort<20000>, PluginFile::Kind::Refused, " is cut short: it holds 20000 of its" },
    { "AllButItsLastByte", [](const QString& path, const QByteArray& plugin) { write(path, plugin.chopped(1)); },
      PluginFile::Kind::Refused, " is cut short: it holds" },
};

class PluginFileCheck : public testing::TestWithParam<PluginCase> {};

TEST_P(PluginFileCheck, LoadsOnlyAWholeLibraryAndSaysWhyNot)
{
    QFile built(CHRONIVEX_TEST_VIDEO_PLUGIN);
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    const QByteArray plugin = built.readAll();
    // left(20000) returns the whole array if it is no longer than that, and CutAt20000 would then
    // hand over a complete plugin.
    ASSERT_GT(plugin.size(), 20000);
    QTemporaryDir dir;
    // The folder is new for each case, so nothing exists at path yet; mkfifo() and mkdir() would
    // fail otherwise.
    const QString path = dir.filePath("libchronivex-video.so");
    GetParam().make(path, plugin);

    QString reason;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(PluginFile::check(QFile::encodeName(path), &reason), GetParam().kind);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    if (GetParam().kind == PluginFile::Kind::Refused)
        EXPECT_TRUE(reason.startsWith(path + GetParam().reason)) << reason.toStdString();
    else
        EXPECT_TRUE(reason.isEmpty()) << reason.toStdString();
}

// The row's name ends the test's name, as in
// Files/PluginFileCheck.LoadsOnlyAWholeLibraryAndSaysWhyNot/AFifo, so it must be unique and
// without spaces.
INSTANTIATE_TEST_SUITE_P(Files, PluginFileCheck, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<PluginCase>& info) { return std::string(info.param.name); });

} // namespace

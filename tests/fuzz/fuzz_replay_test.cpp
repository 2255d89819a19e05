// Every kept fuzz input (seed corpus and the inputs of fixed findings) replayed through
// the entry its target feeds; an entry aborts on a broken property, so a finding that
// comes back fails here.
#include "fuzz/FuzzEntries.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct Target {
    const char* name;
    void (*entry)(const uint8_t*, size_t);
};

const Target Targets[] = {
    { "conversions", FuzzEntries::conversions },     { "arguments", FuzzEntries::arguments },
    { "settingsFile", FuzzEntries::settingsFile },   { "registryValue", FuzzEntries::registryValue },
    { "videoFile", FuzzEntries::videoFile },
};

// Replays the files of one folder; how many there were.
int replay(const Target& target, const QString& folder)
{
    const QDir dir(QStringLiteral(CHRONIVEX_FUZZ_DIR "/") + folder + "/" + target.name);
    int count = 0;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        SCOPED_TRACE(dir.filePath(name).toStdString());
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        target.entry(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
        ++count;
    }
    return count;
}

TEST(FuzzReplay, EveryKeptInputPassesItsEntry)
{
    for (const Target& target : Targets) {
        SCOPED_TRACE(target.name);
        EXPECT_GT(replay(target, "corpus"), 0) << "each target keeps a seed corpus";
        replay(target, "regressions");
    }
}

} // namespace

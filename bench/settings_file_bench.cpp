// The settings file's read (every start) and save (OK): a file of a few lines, one at the
// size limit, and one of 100 MB, which the store must turn away at once, without reading
// it into memory. Prints the time per call and the process's peak memory after each.
#include "runtime/files/SettingsStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

long peakMemory_kib()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void writeSettings(const QString& path, qint64 size_bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    const QByteArray entry("[ScreenSaver]\nVideo=0\n");
    // Comment lines of at most 80 characters up to the size, then the entry.
    QByteArray comment(80, ';');
    comment.back() = '\n';
    for (qint64 left = size_bytes - entry.size(); left > 0; left -= comment.size()) {
        if (left < comment.size())
            comment = comment.right(left);
        file.write(comment);
    }
    file.write(entry);
}

void measure(const char* what, qint64 size_bytes, int calls)
{
    SettingsStore store;
    const QString path = SettingsStore::filePath("Tavorin");
    writeSettings(path, size_bytes);
    QElapsedTimer clock;
    clock.start();
    QString video;
    for (int i = 0; i < calls; ++i)
        video = store.GetSetting("Tavorin", "ScreenSaver", "Video", "none");
    const double read_ms = clock.nsecsElapsed() / 1e6 / calls;
    clock.restart();
    bool saved = false;
    for (int i = 0; i < calls; ++i)
        saved = store.SaveSetting("Tavorin", "ScreenSaver", "Video", QString::number(i % 2));
    const double save_ms = clock.nsecsElapsed() / 1e6 / calls;
    std::printf("%-22s %11lld bytes: read %8.3f ms (%s), save %8.3f ms (%s), peak memory %ld KiB\n", what,
                static_cast<long long>(size_bytes), read_ms, qPrintable(video), save_ms,
                saved ? "saved" : "refused", peakMemory_kib());
}

} // namespace

int main()
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QDir().mkpath(config.path() + "/Tavorin");
    std::printf("start: peak memory %ld KiB\n", peakMemory_kib());
    measure("a few lines", 22, 200);
    measure("at the limit (1 MiB)", SettingsStore::MaxFileBytes, 20);
    measure("100 MB", 100'000'000, 5);
    return 0;
}

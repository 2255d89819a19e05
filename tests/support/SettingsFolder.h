// The settings file written by hand, and a private config folder for the settings store's
// tests on real files: XDG_CONFIG_HOME points into it while a test runs.
#pragma once

#include "runtime/files/SettingsStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The settings file as a hand or an editor wrote it, byte for byte, its folder made.
inline void writeSettingsFile(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    ASSERT_EQ(written.write(bytes), bytes.size());
}

class SettingsStoreFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    }

    QString folder() const { return config.path() + "/Tavorin"; }
    QString file() const { return folder() + "/Tavorin.ini"; }

    void write(const QByteArray& bytes) { writeSettingsFile(file(), bytes); }

    QByteArray read(const QString& path) const
    {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    QString video() const { return store.GetSetting("Tavorin", "ScreenSaver", "Video", "0"); }

    // Saves Video=1; false with the reason when the store refuses, and how long it took.
    bool save(QString* reason = nullptr, qint64* took_ms = nullptr)
    {
        QElapsedTimer clock;
        clock.start();
        const bool saved = store.SaveSetting("Tavorin", "ScreenSaver", "Video", "1", reason);
        if (took_ms)
            *took_ms = clock.elapsed();
        return saved;
    }

    QTemporaryDir config;
    SettingsStore store;
};

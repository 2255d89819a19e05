#pragma once

#include <QDateTime>
#include <QKeyCombination>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

// The command line of chronivex-snap:
//   [--screen WxH] [--video 0|1] [--keys "SECONDS:KEY,..."] [--tour] [--start YYYY-MM-DDTHH:MM]
//   [--trace FILE] --at SECONDS[,SECONDS...] --out DIR
// Seconds may have fractions; they count from the program's start. --trace writes the
// handler entries up to the last frame in the real program's trace format.
struct SnapOptions {
    // A key press at a virtual time: the key with its modifiers ("Num+3" is the keypad 3)
    // and the character it types, empty for keys without one.
    struct KeyPress {
        int64_t time_ms;
        QKeyCombination key;
        QString text;
    };

    QSize screen_px { 800, 600 };
    // Empty: no stored option, as on a fresh account.
    QString video;
    std::vector<KeyPress> keys;
    // The show plays by itself (chronivex -tour).
    bool tour { false };
    QDateTime start { QDate(2026, 1, 14), QTime(12, 0) };
    // Ascending, without repeats.
    std::vector<int64_t> frames_ms;
    QString outDir;
    // Empty: no trace.
    QString tracePath;

    static const char* usage();
    // The options, or std::nullopt with *error saying what is wrong.
    static std::optional<SnapOptions> parse(const QStringList& arguments, QString* error);
};

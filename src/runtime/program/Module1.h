#pragma once

#include <QRect>
#include <QString>
#include <array>
#include <cstdint>

// One entry of the world clock's city table.
struct CityEntry {
    QString name;
    int16_t utcOffset_h { 0 };
};

// The program's shared globals: filled at start-up and by the main screen, read by the
// forms. One instance per run of the program.
struct Module1 {
    // Start-up.
    int16_t TwipsX { 0 };
    int16_t TwipsY { 0 };
    double VideoSetting { 0 };
    QString SystemDir;
    int32_t PreviewHwnd { 0 };

    // Preview.
    bool PreviewActive { false };
    QRect PreviewRect;

    // System queries.
    uint32_t OsPlatform { 0 };

    // Main screen.
    int16_t UsePassword { 0 };
    int16_t MoveCount { 0 };

    // World clock.
    static constexpr int CityCount = 21;
    std::array<CityEntry, CityCount> CityTable {};
    int16_t CityIndex { 0 };
};

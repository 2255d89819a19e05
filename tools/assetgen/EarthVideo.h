#pragma once
#include <QString>

class Globe;

// The turning earth (Erde.avi): one full turn, so the loop has no jump,
// encoded as MJPEG in AVI with bit-exact settings so every run writes the
// same bytes.
class EarthVideo {
public:
    static constexpr int kWidth = 178;
    static constexpr int kHeight = 180;
    static constexpr int kFrameCount = 96;
    static constexpr int kFramesPerSecond = 16;

    // Returns false with a message in `error` when encoding or writing fails.
    static bool write(const Globe& globe, const QString& path, QString* error);
};

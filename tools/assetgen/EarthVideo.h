#pragma once
#include <QImage>
#include <QString>
#include <functional>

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

    // Frame `index` of the turn, drawn over `ground`: the stage's sky where the video stands.
    static QImage frame(const Globe& globe, const QImage& ground, int index);
    // Returns false with a message in `error` when encoding or writing fails.
    static bool write(const Globe& globe, const QImage& ground, const QString& path, QString* error);
    // The same turn in `frames` frames of `size`, each drawn at the video's own size and
    // scaled up: a video as large as a user might put in Erde.avi's place, for measuring
    // the show with it.
    static bool writeScaled(const Globe& globe, const QString& path, QSize size, int frames, QString* error);

private:
    // Encodes `frames` pictures of `size`, picture i drawn by `draw(i)`.
    static bool encode(const QString& path, QSize size, int frames, const std::function<QImage(int)>& draw,
                       QString* error);
};

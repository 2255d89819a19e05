#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

// Encodes one picture as a single-frame GIF89a with one global palette
// (Qt reads GIF but cannot write it).
class GifWriter {
public:
    static QByteArray encode(const QImage& image);
    // Writes the file; returns false with a message in `error` when it cannot.
    static bool write(const QImage& image, const QString& path, QString* error);
};

/*
 * Turns image files into shared pixmaps and counts every attempt, failed ones included.
 */
#include "stage/Picture.h"

#include <QImageReader>
#include <cstdio>

namespace {
int g_decodeCount = 0;
}

namespace Pictures {

Picture decode(const QString& path, QSize expectedSize_px)
{
    ++g_decodeCount;
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "chronivex: cannot read picture %s: %s\n", qPrintable(path),
                     qPrintable(reader.errorString()));
        // A new QImage's pixels are uninitialised, hence the fill. The expected size matters only
        // here: a readable file keeps its own.
        image = QImage(expectedSize_px, QImage::Format_RGB32);
        image.fill(Qt::black);
    }
    return std::make_shared<const QPixmap>(QPixmap::fromImage(std::move(image)));
}

int decodeCount()
{
    return g_decodeCount;
}

} // namespace Pictures

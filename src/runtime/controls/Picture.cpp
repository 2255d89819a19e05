/*
 * Turns picture files into shared pixmaps in two steps: read() decodes into a QImage, which needs
 * no GUI thread, and fromImage() makes the pixmap. decode() does both in one call.
 */
#include "runtime/controls/Picture.h"

#include <QImageReader>
#include <atomic>
#include <cstdio>

namespace {
// Atomic because read() may run on several threads at once.
std::atomic<int> g_decodeCount = 0;
}

namespace Pictures {

QImage read(const QString& path, QSize expectedSize_px)
{
    // Counted before the outcome is known, so a file that fails counts too.
    ++g_decodeCount;
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "chronivex: cannot read picture %s: %s\n", qPrintable(path),
                     qPrintable(reader.errorString()));
        image = QImage(expectedSize_px, QImage::Format_RGB32);
        image.fill(Qt::black);
    }
    // The format a picture is drawn from, so making it a picture later copies nothing.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

Picture fromImage(QImage image)
{
    return std::make_shared<const QPixmap>(QPixmap::fromImage(std::move(image)));
}

Picture decode(const QString& path, QSize expectedSize_px)
{
    return fromImage(read(path, expectedSize_px));
}

int decodeCount()
{
    return g_decodeCount;
}

} // namespace Pictures

/*
 * Blurs an image by running averages over its rows, three passes, then turns it on its side for
 * three more and turns it back. The work is done on premultiplied pixels, so colour and alpha can
 * be averaged alike, and what lies outside the image counts as transparent.
 */
#include "Blur.h"

#include <vector>

namespace {

// One horizontal box pass over every row; the image is transposed between
// passes so the same code blurs columns.
void boxRows(QImage& image, int radius)
{
    const int w = image.width(), h = image.height(), span = 2 * radius + 1;
    // The sums read the unblurred values from this copy, since line is overwritten from left to
    // right.
    std::vector<unsigned> row(std::size_t(w) * 4);
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            row[x * 4 + 0] = qAlpha(line[x]);
            row[x * 4 + 1] = qRed(line[x]);
            row[x * 4 + 2] = qGreen(line[x]);
            row[x * 4 + 3] = qBlue(line[x]);
        }
        unsigned sum[4] = {0, 0, 0, 0};
        auto at = [&](int x, int c) { return (x < 0 || x >= w) ? 0u : row[x * 4 + c]; };
        for (int x = -radius; x <= radius; ++x)
            for (int c = 0; c < 4; ++c)
                sum[c] += at(x, c);
        for (int x = 0; x < w; ++x) {
            line[x] = qRgba(int((sum[1] + span / 2) / span), int((sum[2] + span / 2) / span),
                            int((sum[3] + span / 2) / span), int((sum[0] + span / 2) / span));
            // The difference may fall below zero and wrap, but unsigned addition wraps back to the
            // right sum.
            for (int c = 0; c < 4; ++c)
                sum[c] += at(x + radius + 1, c) - at(x - radius, c);
        }
    }
}

QImage transposed(const QImage& image)
{
    QImage out(image.height(), image.width(), image.format());
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            reinterpret_cast<QRgb*>(out.scanLine(x))[y] = line[x];
    }
    return out;
}

}  // namespace

QImage Blur::gaussianLike(const QImage& image, int radius_px)
{
    QImage work = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A radius of 4 gives passes of radius 2, which together reach 6 pixels; radii below 4 still
    // blur with 1.
    const int pass_radius = std::max(1, radius_px / 2);
    for (int pass = 0; pass < 3; ++pass)
        boxRows(work, pass_radius);
    work = transposed(work);
    for (int pass = 0; pass < 3; ++pass)
        boxRows(work, pass_radius);
    return transposed(work);
}

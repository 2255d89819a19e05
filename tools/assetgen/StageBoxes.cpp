/*
 * Converts twips to whole stage pixels and works out how far a picture reaches when it covers a
 * box.
 */
#include "StageBoxes.h"

#include <algorithm>
#include <cmath>

namespace StageBoxes {

namespace {
constexpr double kTwipsPerPixel = 15.0;

int pixels(int twips)
{
    return int(std::nearbyint(twips / kTwipsPerPixel));
}
}  // namespace

QRect fromTwips(int left, int top, int width, int height)
{
    // Edges are rounded, not sizes, so boxes sharing an edge meet exactly: top 3800 and height
    // 2704 give rows 253 to 434, a height of 181, where 2704 alone would round to 180.
    const int x = pixels(left), y = pixels(top);
    return QRect(x, y, pixels(left + width) - x, pixels(top + height) - y);
}

QRect effectCover(const QRect& box, QSize picture)
{
    // The larger ratio covers both sides. The picture must not be empty, as its sides are
    // divisors.
    const double scale = std::max(double(box.width()) / picture.width(), double(box.height()) / picture.height());
    QSize covered = picture;
    if (scale > 1.0)
        covered = QSize(std::max(box.width(), int(std::lround(picture.width() * scale))),
                        std::max(box.height(), int(std::lround(picture.height() * scale))));
    // Integer halves, as the layer places it: a side one pixel longer overhangs on the right.
    return QRect(box.x() + (box.width() - covered.width()) / 2, box.y() + (box.height() - covered.height()) / 2,
                 covered.width(), covered.height());
}

}  // namespace StageBoxes

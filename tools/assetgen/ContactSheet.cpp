/*
 * Lays out all pictures of an AssetSet, plus four moments of the earth video, in a labelled grid.
 * It first collects the images in one list, which fixes the number of rows, and then paints each
 * into its cell.
 */
#include "ContactSheet.h"

#include "EarthVideo.h"
#include "Fonts.h"
#include "GifWriter.h"

#include <QPainter>

namespace {
constexpr int kColumns = 6;
constexpr int kCellWidth = 280;
constexpr int kCellHeight = 236;
constexpr int kLabelHeight = 20;
}  // namespace

QImage ContactSheet::compose(const AssetSet& assets)
{
    std::vector<AssetSet::Picture> shown;
    for (const AssetSet::Picture& p : assets.pictures()) {
        // Show what the GIF holds after colour reduction, not the raw drawing.
        QImage decoded;
        // A picture that cannot be decoded stays null: its cell is empty and its label says 0x0.
        decoded.loadFromData(GifWriter::encode(p.image), "GIF");
        shown.push_back({p.path, decoded});
    }
    // With 96 frames the quarters are frames 0, 24, 48 and 72.
    for (int quarter = 0; quarter < 4; ++quarter)
        shown.push_back({QStringLiteral("Erde.avi (%1/4 turn)").arg(quarter),
                         EarthVideo::frame(assets.globe(), assets.videoGround(), quarter * EarthVideo::kFrameCount / 4)});

    // Rounds up, so a part-filled last row counts: 13 pictures need 3 rows.
    const int rows = int((shown.size() + kColumns - 1) / kColumns);
    QImage sheet(kColumns * kCellWidth, rows * kCellHeight, QImage::Format_RGB32);
    sheet.fill(QColor(40, 40, 46));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setFont(Fonts::get(Fonts::Family::Sans, 12, false));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QRect cell(int(i % kColumns) * kCellWidth, int(i / kColumns) * kCellHeight, kCellWidth, kCellHeight);
        // Leaves 268 x 206 for the picture, ending just above the label.
        const QRect room = cell.adjusted(6, 6, -6, -kLabelHeight - 4);
        const QImage& image = shown[i].image;
        // Pictures that fit keep their size, and larger ones shrink: 538 x 35 becomes 268 x 17.
        const QSize fitted = image.size().boundedTo(room.size()) == image.size()
                                 ? image.size()
                                 : image.size().scaled(room.size(), Qt::KeepAspectRatio);
        const QRect target(room.center().x() - fitted.width() / 2, room.center().y() - fitted.height() / 2, fitted.width(), fitted.height());
        p.drawImage(target, image);
        p.setPen(QColor(230, 230, 235));
        p.drawText(QRect(cell.left(), cell.bottom() - kLabelHeight - 2, cell.width(), kLabelHeight), Qt::AlignCenter,
                   QStringLiteral("%1  %2x%3").arg(shown[i].path).arg(image.width()).arg(image.height()));
    }
    return sheet;
}

#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <memory>

// A decoded picture, shared and never changed. Assigning it to a layer shares the same
// object; identity is what the show compares.
using Picture = std::shared_ptr<const QPixmap>;

namespace Pictures {

// Reads a picture file (a resource path ":/..." or a file path) into an image in the
// screen's pixel format; safe on any thread. A missing or broken file gives an image of
// the expected size filled black, so the show goes on; the reason goes to stderr.
QImage read(const QString& path, QSize expectedSize_px);

// Makes a read image a picture, on the GUI thread.
Picture fromImage(QImage image);

// Reads and makes a picture at once, on the GUI thread.
Picture decode(const QString& path, QSize expectedSize_px);

// How many pictures were read since the program started: the show must not decode per
// tick.
int decodeCount();

} // namespace Pictures

#pragma once

#include <QPixmap>
#include <QString>
#include <memory>

// A decoded picture, shared and never changed. Assigning it to a layer shares the same
// object; identity is what the show compares.
using Picture = std::shared_ptr<const QPixmap>;

namespace Pictures {

// Decodes a picture file once (a resource path ":/..." or a file path) into the screen's
// pixel format. A missing or broken file gives an empty picture of the expected size
// filled black, so the show goes on; the reason goes to stderr.
Picture decode(const QString& path, QSize expectedSize_px);

// How many decodes ran since the program started: the show must not decode per tick.
int decodeCount();

} // namespace Pictures

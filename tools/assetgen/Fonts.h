#pragma once
#include <QFont>

// The Liberation fonts (Debian package fonts-liberation), loaded from their
// files so every run draws with exactly the same glyphs.
class Fonts {
public:
    enum class Family { Sans, SansNarrow, Serif, Mono };

    // Throws std::runtime_error when the font file is missing.
    static QFont get(Family family, int pixel_size, bool bold);
};

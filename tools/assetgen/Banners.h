#pragma once
#include <QColor>
#include <QImage>

class StageBackdrop;

// The text plates of the stage: prompt banner, slogan banner and its cover,
// and the world-clock title and panel.
class Banners {
public:
    // Ground of the slogan banner; the cover plate uses the same blue.
    static inline const QColor kSloganBlue{12, 20, 70};

    static QImage prompt();                                  // BAN2PIC 398 x 25
    static QImage slogan();                                  // BAN1PIC 538 x 35
    static QImage cover();                                   // shape1 564 x 43
    static QImage worldTimeTitle(const StageBackdrop& stage); // WT1PIC 223 x 55
    static QImage clockPanel(const StageBackdrop& stage);     // WT2PIC 354 x 99
};

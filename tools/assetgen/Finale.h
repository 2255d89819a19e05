#pragma once
#include <QImage>

class Globe;
class StageBackdrop;

// The finale pictures: the starry sky (Himm2) and the four build-up frames
// Fin01..Fin04: earth, plus a filled glass, plus neon lettering, plus a ring
// of slogan lettering. All of them lie over the stage's own sky as it shows
// behind the finale's box, so the box itself never shows.
class Finale {
public:
    static constexpr int kSkyWidth = 457;
    static constexpr int kSkyHeight = 470;
    static constexpr int kFrameWidth = 446;
    static constexpr int kFrameHeight = 447;
    static constexpr int kStageCount = 4;

    Finale(const Globe& globe, const StageBackdrop& stage);

    QImage sky() const;               // Himm2
    QImage stage(int index) const;    // 0 = Fin01 ... 3 = Fin04

private:
    void paintGlass(QImage& image) const;
    void paintLettering(QImage& image) const;
    void paintRing(QImage& image) const;
    QImage sky_;
    QImage earth_;   // Fin01
};

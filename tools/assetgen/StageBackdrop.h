#pragma once
#include <QImage>
#include <QRect>

// The 800 x 600 stage behind everything: the night sky (HimmerPIC) and, from
// stage row 168 down, the distant city with the water (Picture1). Every
// picture that lies on the stage takes its ground from here, cropped at its
// stage position, so the layers meet without a visible edge.
class StageBackdrop {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 604;        // Picture1 reaches 4 rows below the stage
    static constexpr int kPicture1Top = 168;
    static constexpr int kHorizonY = 483;      // where the city stands on the water

    StageBackdrop();

    // HimmerPIC: the whole stage sky, 800 x 600.
    QImage sky() const;
    // Picture1: the lower scene from row 168, 800 x 436.
    QImage picture1() const;
    // Ground for a layer lying at `stage_rect`: sky above row 168, scene below.
    QImage groundAt(const QRect& stage_rect) const;
    // The night sky over `stage_rect`, drawn at `size`: the ground of a picture that a
    // layer scales to cover that rectangle.
    QImage skyUnder(const QRect& stage_rect, QSize size) const;

private:
    QImage sky_;
    QImage scene_;
};

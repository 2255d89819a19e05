#pragma once
#include <QImage>
#include <QPointF>
#include <vector>

// The opening logo: scattered stars that gather, frame by frame, into the
// "CHRONIVEX" lettering (Stars20 ... Stars00b, 295 x 150 each).
class StarFrames {
public:
    static constexpr int kFrameCount = 23;
    static constexpr int kStarCount = 340;

    // `ground` is the night sky behind the logo box, 295 x 150.
    explicit StarFrames(const QImage& ground);

    // Frame 0 is fully scattered, frame kFrameCount - 1 the finished lettering.
    QImage frame(int index) const;

private:
    struct Star {
        QPointF start;
        QPointF target;
        double swirl;       // sideways bow of the path, in pixels
        double arrives_at;  // share of the sequence after which the star sits on the lettering
        double brightness;
    };
    QImage ground_;
    std::vector<Star> stars_;
};

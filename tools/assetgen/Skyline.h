#pragma once
#include <QColor>
#include <QImage>
#include <QRectF>
#include <vector>

class StageBackdrop;

// The city at night in front of the distant horizon (Sky1..Sky9, 530 x 332):
// towers with thousands of windows that light up frame by frame. A window lit
// in one frame stays lit in every later frame; the beacon on the tallest
// tower burns from the second frame on.
class Skyline {
public:
    static constexpr int kWidth = 530;
    static constexpr int kHeight = 332;
    static constexpr int kFrameCount = 9;
    static constexpr int kStageX = 104;
    static constexpr int kStageY = 170;

    explicit Skyline(const StageBackdrop& backdrop);

    // Frame 0 (nearly dark) to kFrameCount - 1 (every window lit).
    QImage frame(int index) const;
    // Share of windows lit in frame `index`.
    static double litShare(int index);

private:
    struct Window {
        QRectF rect;
        QColor colour;
        double lights_at;   // lit once litShare() passes this
    };
    QImage ground_;      // sky and distant city behind the towers
    QImage buildings_;   // towers with dark windows
    std::vector<Window> windows_;
    QPointF beacon_;
};

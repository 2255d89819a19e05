#pragma once
#include "Continents.h"
#include "Noise.h"

#include <QImage>

// A shaded earth seen from space: oceans with a sun glint, continents
// coloured by climate, clouds, a soft night side and a blue atmosphere rim.
// Clouds turn with the ground, so a full turn loops without a jump.
class Globe {
public:
    Globe();

    // The globe of `diameter_px` centred in a `size` picture on black,
    // turned by `rotation_deg` around its axis.
    QImage render(QSize size, double diameter_px, double rotation_deg) const;

    // Same, drawn over `ground` (a starry sky) instead of black.
    QImage renderOver(const QImage& ground, QPointF centre, double diameter_px, double rotation_deg) const;

private:
    // Colour of one point of the surface, lit, before the atmosphere.
    void shade(double nx, double ny, double nz, double rotation_deg, double rgb[3]) const;
    Continents continents_;
    Noise terrain_{101};
    Noise clouds_{202};
};

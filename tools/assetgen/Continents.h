#pragma once
#include <QImage>

// Land and sea of the earth, drawn from coarse coastlines traced by hand for
// this program (longitude/latitude in degrees), as an equirectangular map.
class Continents {
public:
    static constexpr int kMapWidth = 1024;
    static constexpr int kMapHeight = 512;

    Continents();

    // Share of land around a point, 0 (open sea) to 1 (inland), smooth at
    // the coast. Longitude wraps.
    double landAt(double longitude_deg, double latitude_deg) const;

private:
    QImage map_;   // 8-bit: 255 land, 0 sea
};

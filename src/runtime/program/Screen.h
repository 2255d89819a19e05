#pragma once

#include <QSize>

// The screen object: its size in twips and the twips per pixel, and the one rule that
// turns twips into pixels.
class Screen {
public:
    Screen(QSize size_px, float twipsPerPixel) : m_size_px(size_px), m_twipsPerPixel(twipsPerPixel) {}

    float width_twips() const { return m_size_px.width() * m_twipsPerPixel; }
    float height_twips() const { return m_size_px.height() * m_twipsPerPixel; }
    float twipsPerPixelX() const { return m_twipsPerPixel; }
    float twipsPerPixelY() const { return m_twipsPerPixel; }
    QSize size_px() const { return m_size_px; }

    // Nearest pixel, halves to even, as every conversion of the runtime.
    int pixels(float twips) const;

private:
    QSize m_size_px;
    float m_twipsPerPixel;
};

#pragma once

#include "runtime/controls/Layer.h"
#include "runtime/controls/Picture.h"

#include <QColor>

// A picture box: its back colour, then its picture at the picture's own pixel size from
// the top-left corner, cut at the box's edges. Child layers are clipped to it.
class PictureLayer : public Layer {
public:
    PictureLayer(Program& program, QWidget* container, const QString& name, Twips geometry, bool visible,
                 QColor backColor, Picture picture = {});

    const Picture& picture() const { return m_picture; }
    // Shows the same picture object; nothing is copied or decoded.
    void setPicture(Picture picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_backColor;
    Picture m_picture;
};

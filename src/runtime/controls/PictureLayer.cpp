#include "runtime/controls/PictureLayer.h"

#include <QPaintEvent>
#include <QPainter>

PictureLayer::PictureLayer(Program& program, QWidget* container, const QString& name, Twips geometry,
                           bool visible, QColor backColor, Picture picture)
    : Layer(program, container, name, geometry, visible), m_backColor(backColor), m_picture(std::move(picture))
{
    // Every pixel is painted here, so Qt need not draw what lies beneath first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureLayer::setPicture(Picture picture)
{
    // The show assigns the same picture again on many ticks; that changes nothing.
    if (picture == m_picture)
        return;
    m_picture = std::move(picture);
    update();
}

void PictureLayer::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Above one device pixel per logical pixel the picture is scaled up: smoothly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRegion dirty = event->region();
    if (m_picture) {
        const QRect pictureRect(QPoint(0, 0), m_picture->deviceIndependentSize().toSize());
        painter.drawPixmap(QPoint(0, 0), *m_picture);
        for (const QRect& rect : dirty.subtracted(pictureRect))
            painter.fillRect(rect, m_backColor);
    } else {
        for (const QRect& rect : dirty)
            painter.fillRect(rect, m_backColor);
    }
}

/*
 * Draws a caption over its background; text and colour are kept here, while the font is the
 * widget's own, which a painter opened on the widget starts with.
 */
#include "runtime/controls/Label.h"

#include <QPainter>

Label::Label(Program& program, QWidget* container, const QString& name, Twips geometry, bool visible,
             const QString& caption, const QFont& font, QColor foreColor)
    : Layer(program, container, name, geometry, visible), m_caption(caption), m_foreColor(foreColor)
{
    setFont(font);
}

void Label::setCaption(const QString& caption)
{
    // Only a different caption asks for a repaint.
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

void Label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(m_foreColor);
    painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_caption);
}

/*
 * Places a widget from twips and hands its mouse events to the show's handlers. Each geometry
 * setter stores its twips and calls applyGeometry(), which works out the pixels afresh from the
 * stored values, so rounding never adds up over many small moves. Handlers run through
 * Program::dispatch().
 */
#include "runtime/controls/Layer.h"

#include "runtime/program/Program.h"

#include <QMouseEvent>

Layer::Layer(Program& program, QWidget* container, const QString& name, Twips geometry, bool visible)
    : QWidget(container), m_program(program), m_geometry(geometry)
{
    setObjectName(name);
    // Without tracking, Qt sends moves only while a button is held.
    setMouseTracking(true);
    applyGeometry();
    setVisible(visible);
}

void Layer::setLeft_twips(float left)
{
    m_geometry.left = left;
    applyGeometry();
}

void Layer::setTop_twips(float top)
{
    m_geometry.top = top;
    applyGeometry();
}

void Layer::setWidth_twips(float width)
{
    m_geometry.width = width;
    applyGeometry();
}

void Layer::setHeight_twips(float height)
{
    m_geometry.height = height;
    applyGeometry();
}

void Layer::move_twips(Twips geometry)
{
    m_geometry = geometry;
    applyGeometry();
}

void Layer::keepHidden()
{
    m_keptHidden = true;
    QWidget::setVisible(false);
}

void Layer::setVisible(bool visible)
{
    QWidget::setVisible(visible && !m_keptHidden);
}

void Layer::applyGeometry()
{
    const Screen screen = m_program.screen();
    const int left = screen.pixels(m_geometry.left);
    const int top = screen.pixels(m_geometry.top);
    // The right and bottom edges are rounded like the left and top ones, so layers
    // that touch in twips touch in pixels.
    const int width = std::max(0, screen.pixels(m_geometry.left + m_geometry.width) - left);
    // A negative height gives 0 pixels, while the stored twips keep what was written.
    const int height = std::max(0, screen.pixels(m_geometry.top + m_geometry.height) - top);
    const QRect rect(left, top, width, height);
    // A move too small to change the rounded rectangle leaves the widget alone.
    if (rect != geometry())
        setGeometry(rect);
}

void Layer::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (onMouseDown)
        m_program.dispatch(onMouseDown);
}

void Layer::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (onMouseMove)
        m_program.dispatch(onMouseMove);
}

void Layer::mouseReleaseEvent(QMouseEvent* event)
{
    // No handler exists for a release, but an ignored event would go on to the container.
    event->accept();
}

void Layer::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click is a second press.
    mousePressEvent(event);
}

#include "app/StageMirror.h"

#include "runtime/controls/PictureLayer.h"
#include "runtime/program/LargestScreen.h"
#include "show/TavoForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

StageMirror::StageMirror(TavoForm& show, QScreen* output, bool fill)
    : QWidget(nullptr), m_show(show), m_output(output), m_fill(fill)
{
    // A window of the show's kind: its title, no frame, above other windows.
    setWindowTitle(show.windowTitle());
    setWindowFlags(show.windowFlags());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setScreen(output);
    cover();
}

QRect StageMirror::coveredPart(const QScreen& output)
{
    // No larger than the largest screen the show serves, in the output's middle, as in a
    // daemon's window: Qt keeps a picture of the whole window (4 GB for 32767 x 32767).
    const QRect whole = output.geometry();
    const double ratio = output.devicePixelRatio();
    const QSize part = (QSizeF(LargestScreen::within((QSizeF(whole.size()) * ratio).toSize())) / ratio).toSize();
    QRect covered(QPoint(), part);
    covered.moveCenter(whole.center());
    return covered;
}

void StageMirror::cover()
{
    if (geometry() != coveredPart(*m_output))
        setGeometry(coveredPart(*m_output));
}

double StageMirror::stageScale() const
{
    const QSize stage = m_show.stage().HimmerPIC->size();
    return m_fill ? std::min(double(width()) / stage.width(), double(height()) / stage.height()) : 1.0;
}

QPointF StageMirror::stageOrigin()
{
    const double scale = stageScale();
    if (scale == 1.0)
        return m_show.stageOrigin_px(size());
    const QSizeF stage = QSizeF(m_show.stage().HimmerPIC->size()) * scale;
    return QPointF((width() - stage.width()) / 2, (height() - stage.height()) / 2);
}

QPointF StageMirror::toShow(QPointF position)
{
    return (position - stageOrigin()) / stageScale() + m_show.stage().HimmerPIC->pos();
}

void StageMirror::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(stageOrigin());
    painter.scale(stageScale(), stageScale());
    m_show.render(&painter, -m_show.stage().HimmerPIC->pos(), QRegion(m_show.rect()));
}

void StageMirror::keyPressEvent(QKeyEvent* event)
{
    QCoreApplication::sendEvent(&m_show, event);
}

void StageMirror::keyReleaseEvent(QKeyEvent* event)
{
    QCoreApplication::sendEvent(&m_show, event);
}

void StageMirror::mousePressEvent(QMouseEvent* event)
{
    forwardMouse(event);
}

void StageMirror::mouseReleaseEvent(QMouseEvent* event)
{
    forwardMouse(event);
}

void StageMirror::mouseDoubleClickEvent(QMouseEvent* event)
{
    forwardMouse(event);
}

void StageMirror::mouseMoveEvent(QMouseEvent* event)
{
    forwardMouse(event);
}

void StageMirror::forwardMouse(QMouseEvent* event)
{
    // The front-most object of the form there, as Qt would deliver it on the form's own
    // output; the margins beyond the form are the form's own surface.
    const QPointF atShow = toShow(event->position());
    QWidget* child = m_show.rect().contains(atShow.toPoint()) ? m_show.childAt(atShow.toPoint()) : nullptr;
    QWidget* target = child ? child : &m_show;
    const QPointF local = target->mapFrom(&m_show, atShow);
    QMouseEvent forwarded(event->type(), local, local, event->globalPosition(), event->button(), event->buttons(),
                          event->modifiers(), event->pointingDevice());
    QCoreApplication::sendEvent(target, &forwarded);
    event->accept();
}

void StageMirror::closeEvent(QCloseEvent* event)
{
    // Closing the show on one output closes it on all of them, through the show's guard.
    event->ignore();
    m_show.close();
}

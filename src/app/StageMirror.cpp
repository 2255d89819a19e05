#include "app/StageMirror.h"

#include "runtime/controls/PictureLayer.h"
#include "show/TavoForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

StageMirror::StageMirror(TavoForm& show, QScreen* output) : QWidget(nullptr), m_show(show), m_output(output)
{
    // A window of the show's kind: its title, no frame, above other windows.
    setWindowTitle(show.windowTitle());
    setWindowFlags(show.windowFlags());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setScreen(output);
    setGeometry(output->geometry());
}

QPointF StageMirror::toShow(QPointF position)
{
    const QPoint shift = m_show.stage().HimmerPIC->pos() - m_show.stageOrigin_px(size());
    return position + shift;
}

void StageMirror::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QPoint offset = -toShow(QPointF()).toPoint();
    m_show.render(&painter, offset, QRegion(m_show.rect()));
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

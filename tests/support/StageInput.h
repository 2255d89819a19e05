#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

// Input as Qt routes it: a mouse event goes to the front-most widget under the point,
// a key event to the focus widget (or the window), from which it bubbles up.
namespace StageInput {

inline QWidget* widgetAt(QWidget& window, QPoint point)
{
    QWidget* child = window.childAt(point);
    return child ? child : &window;
}

inline void mouse(QWidget& window, QEvent::Type type, QPoint point)
{
    QWidget* target = widgetAt(window, point);
    const QPointF local = target->mapFrom(&window, QPointF(point));
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, window.mapToGlobal(QPointF(point)), button,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

inline void move(QWidget& window, QPoint point)
{
    mouse(window, QEvent::MouseMove, point);
}

inline void press(QWidget& window, QPoint point)
{
    mouse(window, QEvent::MouseButtonPress, point);
}

inline void key(QWidget& window, int qtKey, const QString& text = {},
                Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QKeyEvent event(QEvent::KeyPress, qtKey, modifiers, text);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace StageInput

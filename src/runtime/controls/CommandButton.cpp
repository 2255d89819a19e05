/*
 * Routes clicks by mouse, access key or Enter through the one clicked signal, whose handler hands
 * onClick to the program's dispatch.
 */
#include "runtime/controls/CommandButton.h"

#include "runtime/program/Program.h"

#include <QKeyEvent>

CommandButton::CommandButton(Program& program, QWidget* form, const QString& name, const QString& caption)
    : QPushButton(caption, form)
{
    setObjectName(name);
    setAutoDefault(false);
    setDefault(false);
    // onClick is looked up at each click, so it may be set after construction; program must
    // outlive the button.
    connect(this, &QPushButton::clicked, this, [this, &program] {
        if (onClick)
            program.dispatch(onClick);
    });
}

void CommandButton::keyPressEvent(QKeyEvent* event)
{
    // Qt lets Enter click only a default button; the focused button takes it here.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keypad Enter carries KeypadModifier, hence the mask.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

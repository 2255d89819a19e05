/*
 * Passes clicks to the program's dispatcher; onClick is looked up at each click, so it may be set
 * late.
 */
#include "stage/CommandButton.h"

#include "stage/Program.h"

CommandButton::CommandButton(Program& program, QWidget* form, const QString& name, const QString& caption)
    : QPushButton(caption, form)
{
    setObjectName(name);
    // Inside a QDialog, Enter could otherwise click it.
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this, &program] {
        if (onClick)
            program.dispatch(onClick);
    });
}

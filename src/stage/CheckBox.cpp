/*
 * Translates between Qt's check states and the numbers 0, 1 and 2, the same pairs in both
 * directions, so a value read can be written back.
 */
#include "stage/CheckBox.h"

#include "stage/RuntimeError.h"

CheckBox::CheckBox(QWidget* form, const QString& name, const QString& caption) : QCheckBox(caption, form)
{
    setObjectName(name);
    // Grayed can be set by the program; a click only toggles checked and unchecked.
    setTristate(false);
}

int16_t CheckBox::value() const
{
    switch (checkState()) {
    case Qt::Unchecked:
        return 0;
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    }
    return 0;
}

void CheckBox::setValue(int16_t value)
{
    switch (value) {
    case 0:
        setCheckState(Qt::Unchecked);
        return;
    case 1:
        setCheckState(Qt::Checked);
        return;
    case 2:
        setCheckState(Qt::PartiallyChecked);
        return;
    }
    // Nothing has been changed by this point, so a refused value leaves the box as it was.
    throw RuntimeError(RuntimeError::InvalidPropertyValue);
}

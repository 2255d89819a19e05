#pragma once

#include <QCheckBox>
#include <cstdint>

class Program;

// A check box whose Value is 0 unchecked, 1 checked or 2 grayed; any other value is
// refused with the run-time error for an invalid property value.
class CheckBox : public QCheckBox {
public:
    CheckBox(QWidget* form, const QString& name, const QString& caption);

    int16_t value() const;
    void setValue(int16_t value);
};

#pragma once

#include <QCheckBox>
#include <cstdint>

class Program;

// A check box whose Value is 0 unchecked, 1 checked or 2 grayed; any other value is
// refused with the run-time error for an invalid property value. Grayed comes only from
// the program: a click toggles between checked and unchecked. A caption wider than the
// box wraps onto further lines inside it, and the whole box takes the click.
class CheckBox : public QCheckBox {
public:
    CheckBox(QWidget* form, const QString& name, const QString& caption);

    int16_t value() const;
    void setValue(int16_t value);

protected:
    void nextCheckState() override;
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;
};

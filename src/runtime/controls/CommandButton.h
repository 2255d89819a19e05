#pragma once

#include <QPushButton>
#include <functional>

class Program;

// A button whose caption's "&" marks its access key (Alt and the letter clicks it).
// It is never a dialog's default or cancel button; with the focus, Space or Enter
// clicks it.
class CommandButton : public QPushButton {
public:
    CommandButton(Program& program, QWidget* form, const QString& name, const QString& caption);

    std::function<void()> onClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

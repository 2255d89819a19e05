#pragma once

#include <QPushButton>
#include <functional>

class Program;

// A button whose caption's "&" marks its access key (Alt and the letter clicks it).
// It is never a dialog's default or cancel button.
class CommandButton : public QPushButton {
public:
    CommandButton(Program& program, QWidget* form, const QString& name, const QString& caption);

    std::function<void()> onClick;
};

#pragma once

#include <QWidget>
#include <cstdint>

class Program;

// A top-level window of the program with the life cycle of the show's forms: loaded
// once (Form_Load), shown, and closed through Form_QueryUnload, which may refuse, and
// Form_Unload. The program ends when the last loaded form is unloaded.
class Form : public QWidget {
public:
    explicit Form(Program& program);

    bool isLoaded() const { return m_loaded; }
    void Load();
    // Shows the form modeless; loads it first if needed.
    void Show();
    // Closes the form as the program's own request.
    void Unload();
    // A close request from outside the program (the window manager, a signal).
    void requestClose();

    static constexpr int16_t UnloadFromControlMenu = 0;
    static constexpr int16_t UnloadFromCode = 1;

protected:
    Program& program() { return m_program; }

    virtual void Form_Load() {}
    virtual void Form_QueryUnload(int16_t& /*Cancel*/, int16_t /*UnloadMode*/) {}
    virtual void Form_Unload(int16_t& /*Cancel*/) {}
    // How the window is shown once loaded (normal, full screen).
    virtual void showWindow() { QWidget::show(); }

    void closeEvent(QCloseEvent* event) override;
    // Runs the close handlers; false when Form_QueryUnload refused.
    bool closeForm(int16_t unloadMode);

private:
    Program& m_program;
    bool m_loaded { false };
};

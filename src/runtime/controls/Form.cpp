#include "runtime/controls/Form.h"

#include "runtime/program/Program.h"

#include <QCloseEvent>

Form::Form(Program& program) : QWidget(nullptr), m_program(program)
{
}

void Form::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_program.formLoaded();
    Form_Load();
}

void Form::Show()
{
    Load();
    if (m_loaded && !m_program.ended())
        showWindow();
}

void Form::Unload()
{
    closeForm(UnloadFromCode);
}

void Form::requestClose()
{
    m_program.dispatch([this] { closeForm(UnloadFromControlMenu); });
}

bool Form::closeForm(int16_t unloadMode)
{
    if (!m_loaded)
        return true;
    int16_t cancel = 0;
    Form_QueryUnload(cancel, unloadMode);
    if (cancel != 0)
        return false;
    Form_Unload(cancel);
    m_loaded = false;
    hide();
    m_program.formUnloaded();
    return true;
}

void Form::closeEvent(QCloseEvent* event)
{
    // Qt's own close of the window goes through the same guard; the widget stays,
    // hidden, when the close goes ahead.
    event->ignore();
    if (m_loaded)
        requestClose();
}

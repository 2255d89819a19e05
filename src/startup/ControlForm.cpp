/*
 * Names the form and keeps the globals by reference, so they must outlive it.
 */
#include "startup/ControlForm.h"

ControlForm::ControlForm(Program& program, Module1& globals) : Form(program), m_globals(globals)
{
    setObjectName("ControlForm");
}

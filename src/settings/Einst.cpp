/*
 * Names and titles the options dialog and keeps a reference to the shared settings.
 */
#include "settings/Einst.h"

Einst::Einst(Program& program, Module1& globals) : Form(program), m_globals(globals)
{
    setObjectName("Einst");
    setWindowTitle(Caption);
}

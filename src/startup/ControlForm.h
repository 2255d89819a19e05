#pragma once

#include "stage/Form.h"

struct Module1;

// The hidden host of the preview picture; loaded, never shown.
class ControlForm : public Form {
public:
    ControlForm(Program& program, Module1& globals);

private:
    Module1& m_globals;
};

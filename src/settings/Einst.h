#pragma once

#include "stage/Form.h"

struct Module1;

// The options dialog: whether the show plays the earth as a video.
class Einst : public Form {
public:
    static constexpr const char* Caption = "Chronivex Optionen";

    Einst(Program& program, Module1& globals);

private:
    Module1& m_globals;
};

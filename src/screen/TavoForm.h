/*
 * Declares a form that borrows its Module1, which must outlive it, and overrides how it is shown.
 */
#pragma once

#include "stage/Form.h"

struct Module1;

// The show's full-screen form.
class TavoForm : public Form {
public:
    static constexpr const char* Caption = "Screen Saver Main Form";

    TavoForm(Program& program, Module1& globals);

protected:
    void showWindow() override;

private:
    Module1& m_globals;
};

#pragma once

#include "runtime/controls/Form.h"

#include <QRect>

struct Module1;
class CheckBox;
class CommandButton;
class Label;

// The options dialog: whether the show plays the earth as a video. A fixed dialog,
// centred and above other windows; OK stores the choice per user and ends the program,
// Cancel and the window's close end it without storing.
class Einst : public Form {
public:
    static constexpr const char* Caption = "Chronivex Optionen";
    static constexpr const char* SaveFailedText = "Die Einstellung konnte nicht gespeichert werden "
                                                  "(the setting could not be saved).";

    Einst(Program& program, Module1& globals);

protected:
    void Form_Load() override;
    void showWindow() override;

private:
    void OKBUT_Click();
    void CancelBut_Click();

    // A control's place in the client area, given in twips.
    QRect pixels(float left_twips, float top_twips, float width_twips, float height_twips);
    // Tells the user why, without blocking the event loop; the dialog stays open.
    void reportSaveFailure(const QString& reason);

    Module1& m_globals;
    CheckBox* Check1;
    CommandButton* OKBUT;
    CommandButton* CancelBut;
    Label* Label1;
    Label* Label2;
};

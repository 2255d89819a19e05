#pragma once

#include "runtime/controls/Form.h"
#include "runtime/time/Timer.h"

#include <cstdint>

struct Module1;
class PictureLayer;

// The hidden host of the preview: loaded, never shown. Its picture box is placed into the
// desktop's preview window and stays there until the desktop asks the preview to close
// or the window vanishes; the next timer tick then unloads the form, which ends the
// program.
class ControlForm : public Form {
public:
    // The system's close request, the one message Msghook1 watches.
    static constexpr int32_t CloseMessage = 16;

    ControlForm(Program& program, Module1& globals);

    // Msghook1's report of a watched message to the picture's window. On Linux the
    // desktop asks a preview to close with SIGTERM or SIGINT, or by closing the picture's
    // window (WM_DELETE_WINDOW); either arrives here as the close message.
    void Msghook1_Message(int32_t msg, int32_t wp, int32_t lp, int32_t& result);

protected:
    void Form_Load() override;

private:
    void Timer1_Timer();

    // How many of the program's pixels cover that many of the host's device pixels; at a
    // device pixel ratio other than 1 (QT_SCALE_FACTOR) the two differ.
    int32_t covering_px(int32_t device_px) const;

    Module1& m_globals;
    PictureLayer* Picture1;
    // Watches whether the preview has ended.
    Timer Timer1;
};

/*
 * Builds a frameless, topmost black window sized to the program's screen, and shows it full-screen
 * when asked.
 */
#include "screen/TavoForm.h"

#include "platform/Platform.h"
#include "stage/Program.h"

TavoForm::TavoForm(Program& program, Module1& globals) : Form(program), m_globals(globals)
{
    setObjectName("TavoForm");
    setWindowTitle(Caption);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAutoFillBackground(true);
    // Starts from the current palette so that only the window colour changes.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setGeometry(QRect(QPoint(0, 0), program.screen().size_px()));
}

void TavoForm::showWindow()
{
    // Maximised: the client area is the whole screen.
    showFullScreen();
}

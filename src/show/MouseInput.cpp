// Mouse input: a press on the form's own surface ends the show, and so does the fourth
// counted move; a slow trickle of moves is forgiven after ten seconds.
#include "show/TavoForm.h"

#include "runtime/program/Module1.h"
#include "runtime/program/Program.h"
#include "runtime/time/Scheduler.h"

#include <QMouseEvent>
#include <cmath>

void TavoForm::Form_MouseDown()
{
    endOnInput();
}

void TavoForm::Form_MouseMove()
{
    countMove(FormMoves);
}

void TavoForm::FXImage1_MouseMove()
{
    countMove(FXImage1Moves);
}

void TavoForm::FXVid1_MouseMove()
{
    countMove(FXVid1Moves);
}

void TavoForm::logopic_MouseMove()
{
    countMove(logopicMoves);
}

void TavoForm::Picture1_MouseMove()
{
    countMove(Picture1Moves);
}

void TavoForm::WT1PIC_MouseMove()
{
    countMove(WT1PICMoves);
}

void TavoForm::countMove(MoveSource source)
{
    std::optional<int64_t>& firstMoveTime_s = m_firstMoveTime_s[source];
    const double now_s = program().scheduler().elapsed_ms() / 1000.0;

    m_globals.MoveCount = int16_t(m_globals.MoveCount + 1);
    if (m_globals.MoveCount == 4) {
        endOnInput();
        return;
    }
    if (!firstMoveTime_s) {
        // Remembered as a whole second, as the time of day would be.
        firstMoveTime_s = int64_t(std::nearbyint(now_s));
        return;
    }
    if (now_s - double(*firstMoveTime_s) > 10) {
        firstMoveTime_s.reset();
        m_globals.MoveCount = 0;
    }
}

void TavoForm::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    program().dispatch([this] { Form_MouseDown(); });
}

void TavoForm::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void TavoForm::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    program().dispatch([this] { Form_MouseMove(); });
}

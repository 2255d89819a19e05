#include "preview/ControlForm.h"

#include "runtime/controls/PictureLayer.h"
#include "runtime/program/Conversions.h"
#include "runtime/program/Module1.h"
#include "runtime/program/Platform.h"
#include "runtime/program/Program.h"

ControlForm::ControlForm(Program& program, Module1& globals)
    : Form(program), m_globals(globals), Timer1(program, "Timer1", [this] { Timer1_Timer(); }, 400, true)
{
    setObjectName("ControlForm");
    // The host shows the picture in its own pixels: one pixel of the picture on one pixel
    // of the device, whatever the ratio of device pixels to the program's.
    QImage picture = Pictures::read(":/pictures/ControlForm/Picture1.gif", QSize(154, 114));
    picture.setDevicePixelRatio(devicePixelRatioF());
    Picture1 = new PictureLayer(program, this, "Picture1", { 120, 0, 1932, 1080 }, true, Qt::black,
                                Pictures::fromImage(std::move(picture)));
}

void ControlForm::Form_Load()
{
    Platform& platform = program().platform();
    platform.process().onCloseRequest([this] {
        program().dispatch([this] {
            int32_t result = 0;
            Msghook1_Message(CloseMessage, 0, 0, result);
        });
    });
    m_globals.PreviewRect = platform.windowHosts().clientRect(m_globals.PreviewHwnd);
    Picture1->move_twips(
        { 0, 0, float(Conversions::CLng(double(covering_px(m_globals.PreviewRect.width())) * m_globals.TwipsX)),
          float(Conversions::CLng(double(covering_px(m_globals.PreviewRect.height())) * m_globals.TwipsY)) });
    platform.windowHosts().embed(*Picture1, m_globals.PreviewHwnd);
    m_globals.PreviewActive = true;
}

void ControlForm::Msghook1_Message(int32_t msg, int32_t, int32_t, int32_t&)
{
    if (msg != CloseMessage)
        return;
    program().platform().windowHosts().embed(*Picture1, 0);
    m_globals.PreviewActive = false;
}

void ControlForm::Timer1_Timer()
{
    if (!program().platform().windowHosts().isWindow(m_globals.PreviewHwnd) || !m_globals.PreviewActive)
        Unload();
}

int32_t ControlForm::covering_px(int32_t device_px) const
{
    const qreal ratio = devicePixelRatioF();
    int32_t px = qRound(device_px / ratio);
    // Qt gives a window of px pixels qRound(px * ratio) device pixels: the fewest pixels
    // that reach the host's edge. Where the ratio allows no exact fit, the box ends less
    // than one device pixel beyond the host, which cuts it off.
    if (qRound(px * ratio) < device_px)
        ++px;
    return px;
}

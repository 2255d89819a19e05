#include "show/TavoForm.h"

#include "runtime/controls/Layer.h"
#include "runtime/controls/PictureLayer.h"
#include "runtime/media/VideoLayer.h"
#include "runtime/program/Conversions.h"
#include "runtime/program/Module1.h"
#include "runtime/program/Platform.h"
#include "runtime/program/Program.h"
#include "runtime/time/Scheduler.h"
#include "show/SystemQueries.h"
#include "worldclock/CityTable.h"

#include <QWindow>

namespace {

constexpr int32_t HKEY_CURRENT_USER = int32_t(0x80000001);

} // namespace

TavoForm::TavoForm(Program& program, Module1& globals)
    : Form(program)
    , m_globals(globals)
    , m_logo(program, m_stage)
    , m_skyline(program, m_stage, m_opening)
    , m_opening(program, m_stage, m_logo, m_skyline)
    , m_finale(program, m_stage, globals, m_opening, m_earth)
    , m_earth(program, m_stage, globals, m_opening, m_logo, m_skyline, m_finale)
{
    setObjectName("TavoForm");
    setWindowTitle(Caption);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setMouseTracking(true);
    // On the primary monitor, wherever it lies on the desktop.
    setGeometry(QRect(program.platform().desktop().screenOrigin_px(), program.screen().size_px()));
    buildStage();
}

TavoForm::~TavoForm() = default;

void TavoForm::Form_Load()
{
    Platform& platform = program().platform();
    const Screen screen = program().screen();

    m_opening.toFirstRound();
    m_stage.Xform.Load();
    m_stage.X2Form.Load();
    FillCityTable(m_globals);
    m_stage.StageLeft = centredStageLeft(screen);
    m_stage.StageTop = centredStageTop(screen);
    for (PictureLayer* layer :
         { m_stage.HimmerPIC, m_stage.Picture1, m_stage.BAN2PIC, m_stage.logopic, m_stage.skypic }) {
        layer->setLeft_twips(layer->left_twips() + m_stage.StageLeft);
        layer->setTop_twips(layer->top_twips() + m_stage.StageTop);
    }
    hideCursor();
    platform.desktop().setTopmost(*this);
    m_globals.UsePassword = Conversions::CInt(Conversions::Val(SystemQueries::ReadRegValue(
        platform.systemServices(), HKEY_CURRENT_USER, "Control Panel\\Desktop", "ScreenSaveUsePassword")));
    SystemQueries::QueryOsVersion(platform.systemServices(), m_globals);
    if (passwordCondition())
        platform.systemServices().setScreenSaverRunning(true);
    platform.desktop().setCursorPos(Conversions::CLng(m_stage.StageLeft / screen.twipsPerPixelX() + 110),
                                    Conversions::CLng(m_stage.StageTop / screen.twipsPerPixelY() + 50));
}

void TavoForm::Form_QueryUnload(int16_t& Cancel, int16_t)
{
    if (!passwordCondition())
        return;
    showCursor();
    if (!program().platform().systemServices().verifyScreenSavePassword(*this)) {
        hideCursor();
        Cancel = -1;
    }
}

void TavoForm::Form_Unload(int16_t&)
{
    showCursor();
    if (passwordCondition())
        program().platform().systemServices().setScreenSaverRunning(false);
}

void TavoForm::hideCursor()
{
    while (program().platform().desktop().showCursor(false) >= -5) {
    }
}

void TavoForm::showCursor()
{
    while (program().platform().desktop().showCursor(true) <= 5) {
    }
}

bool TavoForm::passwordCondition() const
{
    return m_globals.OsPlatform != 2 && m_globals.UsePassword != 0;
}

void TavoForm::endOnInput()
{
    // A daemon owns the input and ends the show in its window by its signal; input that
    // reaches the show there anyway (a settings program's preview pane) leaves it running.
    if (program().platform().windowHosts().saverWindow() != 0)
        return;
    if (!passwordCondition())
        program().platform().process().terminate(0);
    // NOTE: the system asks for its password before the show may end; a refused
    // password leaves the show running and the mouse able to end it again.
    if (!closeForm(UnloadFromControlMenu)) {
        m_globals.MoveCount = 0;
        for (auto& remembered : m_firstMoveTime_s)
            remembered.reset();
    }
}

void TavoForm::showWindow()
{
    WindowHosts& hosts = program().platform().windowHosts();
    if (hosts.saverWindow() == 0) {
        // Maximised: the client area is the whole screen.
        showFullScreen();
    } else {
        // The daemon's window is the screen. No key of the viewer's reaches the show
        // there: the banner asking for C stays hidden.
        m_stage.BAN2PIC->keepHidden();
        hosts.embed(*this, hosts.saverWindow());
    }
    // The screen may change its size while the show runs (a new resolution, the daemon
    // resizing its window, the compositor moving the show to another output): the
    // window follows it, and the stage stays in its middle.
    QWindow* window = windowHandle();
    if (!window)
        return;
    const auto follow = [this] { program().dispatch([this] { recentreStage(); }); };
    connect(window, &QWindow::widthChanged, this, follow);
    connect(window, &QWindow::heightChanged, this, follow);
    // Its first frame comes later, from the event loop.
    window->installEventFilter(this);
}

bool TavoForm::eventFilter(QObject* watched, QEvent* event)
{
    // The window's first frame, whichever layers cover it: the stores read their
    // pictures once it is on its way to the screen, and with the earth video on, its
    // plugin loads and its file opens meanwhile, so the first C does not wait for them.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        program().scheduler().later(*this, [this] {
            m_stage.Xform.readAhead();
            m_stage.X2Form.readAhead();
            if (m_globals.VideoSetting == 1)
                m_stage.FXVid1->openAhead(m_earth.earthVideo());
        });
    }
    return Form::eventFilter(watched, event);
}

float TavoForm::centredStageLeft(const Screen& screen)
{
    return (screen.width_twips() - m_stage.HimmerPIC->width_twips()) / 2;
}

int32_t TavoForm::centredStageTop(const Screen& screen)
{
    return Conversions::CLng((screen.height_twips() - m_stage.HimmerPIC->height_twips()) / 2);
}

QPoint TavoForm::stageOrigin_px(QSize screen_px)
{
    // HimmerPIC, the stage's own layer, lies at the offset in pixels, as Form_Load places it.
    const Screen screen(screen_px, program().screen().twipsPerPixelX());
    return QPoint(screen.pixels(centredStageLeft(screen)), screen.pixels(float(centredStageTop(screen))));
}

void TavoForm::recentreStage()
{
    // Every layer of the form stands on the stage, so all of them move with it; the
    // show's state stays as it is.
    const Screen screen = program().screen();
    const float left = centredStageLeft(screen);
    const int32_t top = centredStageTop(screen);
    for (QObject* child : children()) {
        if (auto* layer = dynamic_cast<Layer*>(child)) {
            layer->setLeft_twips(layer->left_twips() + left - m_stage.StageLeft);
            layer->setTop_twips(layer->top_twips() + top - m_stage.StageTop);
        }
    }
    m_stage.StageLeft = left;
    m_stage.StageTop = top;
}

#include "app/OutputMirrors.h"

#include "app/StageMirror.h"
#include "platform/ComposedWindow.h"
#include "platform/WaylandDisplay.h"
#include "show/TavoForm.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>

OutputMirrors::OutputMirrors(TavoForm& show, bool fill) : m_show(show), m_fill(fill)
{
    ComposedWindow::keep(show);
    // The show's own output bounded as its mirrors are, before its first frame.
    follow(show.screen());
    for (QScreen* output : QGuiApplication::screens())
        add(output);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &OutputMirrors::add);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &OutputMirrors::remove);
    // The compositor, or Qt where no window manager runs, moves the show to another
    // output when its own goes: that output's mirror goes then, and the show covers it.
    if (QWindow* window = show.windowHandle())
        connect(window, &QWindow::screenChanged, this, [this](QScreen* output) {
            remove(output);
            follow(output);
        });
    // Each new frame of the show is the mirrors' next frame.
    show.installEventFilter(this);
}

OutputMirrors::~OutputMirrors() = default;

std::unique_ptr<OutputMirrors> OutputMirrors::forRun(TavoForm* show, bool fill)
{
    if (!show || !show->isVisible() || !show->isFullScreen())
        return nullptr;
    return std::make_unique<OutputMirrors>(*show, fill);
}

bool OutputMirrors::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest)
        for (const auto& mirror : m_mirrors)
            mirror->update();
    return QObject::eventFilter(watched, event);
}

void OutputMirrors::add(QScreen* output)
{
    // Another screen of an X display is a desktop of its own, which the show does not cover.
    QScreen* own = m_show.screen();
    if (output == own || !own->virtualSiblings().contains(output))
        return;
    m_mirrors.push_back(std::make_unique<StageMirror>(m_show, output, m_fill));
    StageMirror* mirror = m_mirrors.back().get();
    mirror->showFullScreen();
    ComposedWindow::keep(*mirror);
    // An output that takes a new size or place (a monitor redefined): the mirror covers it.
    connect(output, &QScreen::geometryChanged, mirror, &StageMirror::cover);
}

void OutputMirrors::remove(QScreen* output)
{
    if (std::erase_if(m_mirrors, [output](const auto& mirror) { return mirror->output() == output; }) == 0
        || WaylandDisplay::inUse())
        return;
    // The mirror may have held the keyboard: where no window manager runs, X gives it to
    // no window when that window goes, and no key would end the show.
    m_show.activateWindow();
}

void OutputMirrors::follow(QScreen* output)
{
    // A compositor places and sizes a full-screen window itself.
    if (!output || WaylandDisplay::inUse())
        return;
    if (m_show.geometry() != StageMirror::coveredPart(*output))
        m_show.setGeometry(StageMirror::coveredPart(*output));
    // Again when that output takes a new size or place.
    disconnect(m_ownOutputGeometry);
    m_ownOutputGeometry = connect(output, &QScreen::geometryChanged, this, [this, output] { follow(output); });
}

#include "app/OutputMirrors.h"

#include "app/StageMirror.h"
#include "platform/ComposedWindow.h"
#include "show/TavoForm.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>

OutputMirrors::OutputMirrors(TavoForm& show, bool fill) : m_show(show), m_fill(fill)
{
    ComposedWindow::keep(show);
    for (QScreen* output : QGuiApplication::screens())
        add(output);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &OutputMirrors::add);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &OutputMirrors::remove);
    // The compositor moves the show to another output when its own goes: that output's
    // mirror goes then.
    if (QWindow* window = show.windowHandle())
        connect(window, &QWindow::screenChanged, this, &OutputMirrors::remove);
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
    m_mirrors.back()->showFullScreen();
    ComposedWindow::keep(*m_mirrors.back());
}

void OutputMirrors::remove(QScreen* output)
{
    std::erase_if(m_mirrors, [output](const auto& mirror) { return mirror->output() == output; });
}

#include "runtime/media/EffectLayer.h"

#include "runtime/media/Transition.h"
#include "runtime/program/Program.h"
#include "runtime/time/Scheduler.h"

#include <QPainter>
#include <algorithm>

namespace {

QImage pixelsOf(const Picture& picture)
{
    return picture ? picture->toImage() : QImage();
}

} // namespace

EffectLayer::EffectLayer(Program& program, QWidget* container, const QString& name, Twips geometry, bool visible)
    : Layer(program, container, name, geometry, visible), m_frameTimer(program, nullptr, [this] { showFrameDue(); }, 0, false)
{
    // Every pixel of the box is painted here, so Qt need not draw what lies beneath first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void EffectLayer::setEffectPicture(Picture picture)
{
    m_frameTimer.setEnabled(false);
    m_previous = std::move(m_current);
    m_previousPixels = std::move(m_currentPixels);
    m_current = std::move(picture);
    m_currentPixels = Transition::covering(pixelsOf(m_current), size());
    showProgress(1.0);
}

void EffectLayer::setEffectRun(bool effectRun)
{
    // Only a change from False to True starts a transition. The flag stays True after the last
    // frame, so playing another needs False first.
    if (effectRun && !m_effectRun)
        startTransition();
    else if (!effectRun)
        endTransition();
    m_effectRun = effectRun;
}

void EffectLayer::startTransition()
{
    m_transitionEffect = m_effectNumber;
    // Zero or negative steps count as one, which also keeps showFrameDue from dividing by zero.
    m_transitionSteps = std::max<int>(1, m_effectSteps);
    m_transitionFrame_ms = std::max<int>(MinimumFrame_ms, m_effectDelay);
    m_transitionStart_ms = program().scheduler().elapsed_ms();
    m_frameTimer.setInterval(m_transitionFrame_ms);
    m_frameTimer.setEnabled(true);
    showProgress(0.0);
}

void EffectLayer::endTransition()
{
    // Without this check, putting False while idle would overwrite the remembered picture before
    // its transition had played.
    if (!transitionRunning())
        return;
    m_frameTimer.setEnabled(false);
    // What the box shows now is where a later transition starts.
    m_previous = m_current;
    m_previousPixels = m_currentPixels;
    showProgress(1.0);
}

void EffectLayer::showFrameDue()
{
    const int64_t elapsed_ms = program().scheduler().elapsed_ms() - m_transitionStart_ms;
    // With 10 steps of 40 ms, a call at 130 ms gives step 3, progress 0.3; from 400 ms on the
    // transition ends.
    const int64_t step = elapsed_ms / m_transitionFrame_ms;
    if (step >= m_transitionSteps)
        endTransition();
    else
        showProgress(static_cast<double>(step) / m_transitionSteps);
}

void EffectLayer::showProgress(double progress)
{
    m_progress = progress;
    m_boxStale = true;
    // Only schedules a paint, so a picture assigned and run in the same event does not flash up
    // whole first.
    update();
}

void EffectLayer::paintEvent(QPaintEvent*)
{
    if (m_box.size() != size()) {
        // The pictures fill the box afresh: the geometry that covers one box does not fit another.
        m_box = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        m_previousPixels = Transition::covering(pixelsOf(m_previous), size());
        m_currentPixels = Transition::covering(pixelsOf(m_current), size());
        m_boxStale = true;
    }
    if (m_boxStale) {
        Transition::render(m_transitionEffect, m_previousPixels, m_currentPixels, m_progress, m_box);
        m_boxStale = false;
    }
    QPainter painter(this);
    // Above one device pixel per logical pixel the box is scaled up: smoothly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPoint(0, 0), m_box);
}

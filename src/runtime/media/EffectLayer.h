#pragma once

#include "runtime/controls/Layer.h"
#include "runtime/controls/Picture.h"
#include "runtime/time/Timer.h"

#include <QImage>
#include <cstdint>

// The image-effect layer of the stage (the show's `FXImage1`): shows a picture filling its
// box (scaled up just enough to cover it where it is smaller, centred, cut at the box's
// edges) and brings a new picture in with a transition over the same geometry.
//
// Assigning EffectPicture makes the picture current at once and remembers the one before
// it. EffectRun becoming True plays the transition from that remembered picture to the
// current one, selected by EffectNumber, in EffectSteps frames of EffectDelay ms each (but
// never quicker than a person can see). Progress comes from the scheduler's clock, so a late
// frame does not slow the transition down. EffectRun False ends a running transition on the
// current picture. A transition plays once: afterwards the current picture is also the one
// any later transition starts from.
//
// Properties by the dispatch ids the show puts them with:
//   EffectPicture  11  picture object
//   EffectNumber   59  16-bit int     24 iris, 64 blinds, 39 diagonal wipe, 68 dissolve,
//                                     any other a plain crossfade
//   EffectSteps    14  16-bit int     frames of a transition (at least one)
//   EffectDelay    13  16-bit int     ms per frame
//   EffectRun      64  Boolean
class EffectLayer : public Layer {
public:
    // A shorter frame would make the quick effects (1 ms per frame) a jump cut.
    static constexpr int MinimumFrame_ms = 40;

    EffectLayer(Program& program, QWidget* container, const QString& name, Twips geometry, bool visible);

    const Picture& effectPicture() const { return m_current; }
    void setEffectPicture(Picture picture);
    int16_t effectNumber() const { return m_effectNumber; }
    void setEffectNumber(int16_t effectNumber) { m_effectNumber = effectNumber; }
    int16_t effectSteps() const { return m_effectSteps; }
    void setEffectSteps(int16_t effectSteps) { m_effectSteps = effectSteps; }
    int16_t effectDelay() const { return m_effectDelay; }
    void setEffectDelay(int16_t effectDelay) { m_effectDelay = effectDelay; }
    bool effectRun() const { return m_effectRun; }
    void setEffectRun(bool effectRun);

    bool transitionRunning() const { return m_frameTimer.enabled(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void startTransition();
    // Ends a running transition on the current picture.
    void endTransition();
    void showFrameDue();
    // Shows the transition at this progress; 1 is the current picture alone.
    void showProgress(double progress);

    Picture m_current;
    Picture m_previous;
    // The pictures as they fill the box, in a format the transitions mix as they are: made
    // once per assignment or change of the box's size, never per frame.
    QImage m_currentPixels;
    QImage m_previousPixels;
    int16_t m_effectNumber { 0 };
    int16_t m_effectSteps { 1 };
    int16_t m_effectDelay { 0 };
    bool m_effectRun { false };

    // The running transition keeps the settings it started with.
    int m_transitionEffect { 0 };
    int m_transitionSteps { 1 };
    int m_transitionFrame_ms { MinimumFrame_ms };
    int64_t m_transitionStart_ms { 0 };
    double m_progress { 1.0 };
    Timer m_frameTimer;

    // The box's pixels, reused by every repaint; composed again only when what it shows changed.
    QImage m_box;
    bool m_boxStale { true };
};

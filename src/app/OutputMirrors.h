#pragma once

#include <QObject>
#include <memory>
#include <vector>

class QScreen;
class StageMirror;
class TavoForm;

// The show on every monitor when it runs in a window of its own, in a Wayland session or
// on an X display: the form plays on its own output, the primary one, and every other
// output of the same desktop gets a mirror of it.
// An output plugged in later gets one too; an output unplugged takes its mirror away, and
// the others go on. In a Wayland session the compositor composes each of these windows
// whole. In a daemon's window there are none: the daemon gives each monitor a show of its
// own.
class OutputMirrors : public QObject {
public:
    // fill: each mirror scales the stage to fill its output, keeping its shape.
    OutputMirrors(TavoForm& show, bool fill);
    ~OutputMirrors() override;

    // Mirrors for a show in a full-screen window of its own; none for any other run.
    static std::unique_ptr<OutputMirrors> forRun(TavoForm* show, bool fill);

    const std::vector<std::unique_ptr<StageMirror>>& mirrors() const { return m_mirrors; }

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void add(QScreen* output);
    void remove(QScreen* output);
    // Sets the show over its output where they part (no window manager moves it).
    void follow(QScreen* output);

    TavoForm& m_show;
    bool m_fill;
    std::vector<std::unique_ptr<StageMirror>> m_mirrors;
    QMetaObject::Connection m_ownOutputGeometry;
};

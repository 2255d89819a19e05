#pragma once

#include <QObject>
#include <memory>
#include <vector>

class QScreen;
class StageMirror;
class TavoForm;

// The show on every output of a Wayland session, where no daemon gives each monitor a
// show of its own: the form plays on its output, and every other output gets a mirror of
// it. An output plugged in later gets one too; an output unplugged takes its mirror away,
// and the others go on.
class OutputMirrors : public QObject {
public:
    explicit OutputMirrors(TavoForm& show);
    ~OutputMirrors() override;

    // Mirrors for a show in a Wayland session; none for any other run.
    static std::unique_ptr<OutputMirrors> forRun(TavoForm* show);

    const std::vector<std::unique_ptr<StageMirror>>& mirrors() const { return m_mirrors; }

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void add(QScreen* output);
    void remove(QScreen* output);

    TavoForm& m_show;
    std::vector<std::unique_ptr<StageMirror>> m_mirrors;
};

#pragma once

#include <QWidget>

class TavoForm;

// The show on another output: a full-screen window that draws the show's form with its
// stage centred on this output, black around it; with fill the stage is scaled, smoothly,
// to the output's height or width, keeping its shape. Input here is the show's input: keys go
// to the form, and the pointer to the object of the form under the same stage position,
// so every rule that ends the show holds on every output.
class StageMirror : public QWidget {
public:
    StageMirror(TavoForm& show, QScreen* output, bool fill);

    QScreen* output() const { return m_output; }
    // The part of an output a window of the show covers: all of it up to the largest
    // screen the show serves, the middle part of that size beyond.
    static QRect coveredPart(const QScreen& output);
    // Sets the window over that part of its output; again when the output takes a new size
    // or place.
    void cover();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // How large the stage draws here, per logical pixel of the show's form.
    double stageScale() const;
    // Where the stage's top-left corner lies in this window.
    QPointF stageOrigin();
    // The form's position that shows at this window's position.
    QPointF toShow(QPointF position);
    void forwardMouse(QMouseEvent* event);

    TavoForm& m_show;
    QScreen* m_output;
    bool m_fill;
};

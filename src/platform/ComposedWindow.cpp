#include "platform/ComposedWindow.h"

#include "platform/WaylandDisplay.h"

#include <QPainter>
#include <QRasterWindow>
#include <QWidget>

namespace {

// One transparent pixel in the window's top-left corner.
class ClearPixel : public QRasterWindow {
public:
    explicit ClearPixel(QWindow* window) : QRasterWindow(window)
    {
        QSurfaceFormat withAlpha = format();
        withAlpha.setAlphaBufferSize(8);
        setFormat(withAlpha);
        setGeometry(0, 0, 1, 1);
        // Its input region lies beyond its one pixel: a press on that pixel is the window's.
        setMask(QRegion(1, 1, 1, 1));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRect(QPoint(), size()), Qt::transparent);
    }
};

} // namespace

void ComposedWindow::keep(QWidget& window)
{
    if (!WaylandDisplay::inUse() || !window.windowHandle())
        return;
    // A child of the window, which takes it along when it goes.
    (new ClearPixel(window.windowHandle()))->show();
}

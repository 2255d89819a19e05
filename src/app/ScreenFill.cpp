#include "app/ScreenFill.h"

#include "daemon/StageScale.h"
#include "platform/ProcessStart.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

void ScreenFill::startAnewToFill(char* const argv[])
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Once is enough: a ratio Qt rounds must not start the process again and again.
    if (!primary || ProcessStart::startedAnew())
        return;
    const double ratio = primary->devicePixelRatio();
    const std::optional<double> factor = StageScale::factor((QSizeF(primary->geometry().size()) * ratio).toSize(), true);
    // Below 1 Qt draws wrongly: a screen smaller than the stage shows it as it always did.
    if (!factor || *factor < 1 || std::abs(*factor - ratio) < 0.01 * ratio)
        return;
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(*factor, 'g', 12));
    ProcessStart::startAnew(argv);
}

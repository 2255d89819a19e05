#include "platform/QtScaleFactor.h"

#include <cmath>

bool QtScaleFactor::usable(const QByteArray& value)
{
    bool number = false;
    const double factor = value.toDouble(&number);
    return number && std::isfinite(factor) && factor >= 1;
}

QString QtScaleFactor::dropUnusable()
{
    const QByteArray value = qgetenv("QT_SCALE_FACTOR");
    // Set but empty is not set, for Qt as for the program.
    if (value.isEmpty() || usable(value))
        return {};
    qunsetenv("QT_SCALE_FACTOR");
    return QStringLiteral("QT_SCALE_FACTOR=\"%1\" is ignored: the program draws at a factor of 1 or more")
        .arg(QString::fromLocal8Bit(value));
}

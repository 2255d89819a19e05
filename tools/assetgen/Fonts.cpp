/*
 * Turns a family and weight into a ready QFont by registering the matching font file with Qt on
 * first use. Later requests for that file take the family name from a static map. Qt's font
 * database needs a QGuiApplication to exist before the first call.
 */
#include "Fonts.h"

#include <QFontDatabase>
#include <QMap>
#include <stdexcept>

namespace {
const char* const kFontDir = "/usr/share/fonts/truetype/liberation/";

QString fileName(Fonts::Family family, bool bold)
{
    const char* weight = bold ? "Bold" : "Regular";
    switch (family) {
    case Fonts::Family::Sans: return QStringLiteral("LiberationSans-%1.ttf").arg(weight);
    case Fonts::Family::SansNarrow: return QStringLiteral("LiberationSansNarrow-%1.ttf").arg(weight);
    case Fonts::Family::Serif: return QStringLiteral("LiberationSerif-%1.ttf").arg(weight);
    case Fonts::Family::Mono: return QStringLiteral("LiberationMono-%1.ttf").arg(weight);
    }
    return {};
}
}  // namespace

QFont Fonts::get(Family family, int pixel_size, bool bold)
{
    static QMap<QString, QString> loaded;   // file name -> family name
    const QString file = fileName(family, bold);
    if (!loaded.contains(file)) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontDir) + file);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || families.isEmpty())
            throw std::runtime_error("font missing: " + std::string(kFontDir) + file.toStdString() +
                                     " (install fonts-liberation)");
        // Stored only after a successful load, so a failed file is tried again on the next call.
        loaded.insert(file, families.first());
    }
    QFont font(loaded.value(file));
    // Pixel size, unlike point size, does not depend on the screen resolution.
    font.setPixelSize(pixel_size);
    // Regular and bold files share one family name, so the weight must be requested here as well.
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

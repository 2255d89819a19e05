// chronivex-assetgen OUTDIR [--contact-sheet FILE.png]
// Draws every picture and the earth video of Chronivex into OUTDIR.
#include "AssetSet.h"
#include "ContactSheet.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv)
{
    // Drawing needs no screen; this also lets the tool run on build machines.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool with_sheet = args.size() == 4 && args[2] == QLatin1String("--contact-sheet");
    if (args.size() != 2 && !with_sheet) {
        std::fprintf(stderr, "usage: chronivex-assetgen OUTDIR [--contact-sheet FILE.png]\n");
        return 2;
    }
    try {
        const AssetSet assets;
        QString error;
        if (!assets.writeAll(args[1], &error)) {
            std::fprintf(stderr, "chronivex-assetgen: %s\n", qPrintable(error));
            return 1;
        }
        if (with_sheet && !ContactSheet::compose(assets).save(args[3], "PNG")) {
            std::fprintf(stderr, "chronivex-assetgen: cannot write %s\n", qPrintable(args[3]));
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "chronivex-assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}

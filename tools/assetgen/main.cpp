// chronivex-assetgen OUTDIR [--contact-sheet FILE.png]
// Draws every picture and the earth video of Chronivex into OUTDIR.
// chronivex-assetgen --earth-video WxH FRAMES FILE
// Writes the earth video scaled up to WxH in FRAMES frames, to measure the show with a
// video larger than the earth's box.
#include "AssetSet.h"
#include "ContactSheet.h"
#include "EarthVideo.h"
#include "Globe.h"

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
    const bool scaled_video = args.size() == 5 && args[1] == QLatin1String("--earth-video");
    const QStringList size = scaled_video ? args[2].split(QLatin1Char('x')) : QStringList();
    const int width = size.size() == 2 ? size[0].toInt() : 0;
    const int height = size.size() == 2 ? size[1].toInt() : 0;
    const int frames = scaled_video ? args[3].toInt() : 0;
    if ((args.size() != 2 && !with_sheet && !scaled_video)
        || (scaled_video && (width < 2 || height < 2 || width > 8192 || height > 8192 || frames < 1))) {
        std::fprintf(stderr, "usage: chronivex-assetgen OUTDIR [--contact-sheet FILE.png]\n"
                             "       chronivex-assetgen --earth-video WxH FRAMES FILE\n");
        return 2;
    }
    try {
        QString error;
        if (scaled_video) {
            if (!EarthVideo::writeScaled(Globe(), args[4], QSize(width, height), frames, &error)) {
                std::fprintf(stderr, "chronivex-assetgen: %s\n", qPrintable(error));
                return 1;
            }
            return 0;
        }
        const AssetSet assets;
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

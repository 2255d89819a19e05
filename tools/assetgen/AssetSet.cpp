/*
 * Draws the saver's pictures once, in memory, and stores them later. The constructor builds the
 * stage, skyline, finale and star frames as locals, asks them for images and appends each to
 * pictures_ with its relative path. writeAll walks that list, makes the folders, writes the GIFs
 * and then encodes the earth video. The video frames are not drawn in advance: the constructor
 * keeps just their ground in video_ground_, and they are rendered from globe_ while the file is
 * written.
 */
#include "AssetSet.h"

#include "Banners.h"
#include "EarthVideo.h"
#include "Finale.h"
#include "GifWriter.h"
#include "NeonLogo.h"
#include "ProducerPictures.h"
#include "Skyline.h"
#include "StageBackdrop.h"
#include "StageBoxes.h"
#include "StarFrames.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace {

// Names of the star frames in play order, as the forms refer to them.
const char* const kStarFrameNames[StarFrames::kFrameCount] = {
    "Stars20", "Stars19", "Stars18", "Stars17", "Stars16", "stars15", "stars14", "stars13",
    "stars12", "stars11", "stars10", "stars09", "stars08", "stars07", "stars06", "stars05",
    "stars04", "stars03", "stars02", "stars01", "stars00", "stars00a", "Stars00b"};

// These go unchanged into the file names, so the lower-case sky5 matters where file names are
// case-sensitive.
const char* const kSkyFrameNames[Skyline::kFrameCount] = {"Sky1", "Sky2", "Sky3", "Sky4", "sky5",
                                                          "Sky6", "Sky7", "Sky8", "Sky9"};

// Where the logo box lies on the stage.
const QRect kLogoStageRect(440, 120, 295, 150);

}  // namespace

AssetSet::AssetSet()
{
    const StageBackdrop stage;
    const Skyline skyline(stage);
    const QImage logo_ground = stage.groundAt(kLogoStageRect);

    // QImage shares its pixels between copies until one is changed, so keeping an image here is
    // cheap.
    auto add = [this](const QString& path, const QImage& image) { pictures_.push_back({path, image}); };

    add("TavoForm/HimmerPIC.gif", stage.sky());
    add("TavoForm/Picture1.gif", stage.picture1());
    add("TavoForm/BAN2PIC.gif", Banners::prompt());
    add("TavoForm/BAN1PIC.gif", Banners::slogan());
    add("TavoForm/shape1.gif", Banners::cover());
    add("TavoForm/WT1PIC.gif", Banners::worldTimeTitle(stage));
    add("TavoForm/WT2PIC.gif", Banners::clockPanel(stage));

    // The still earth and the video over the sky that lies behind their box, so that no
    // box shows around the disc.
    const QSize still(180, 179);
    // A disc 172 px wide in the middle of 180 x 179 leaves 4 px of sky left and right and 3.5 px
    // above and below.
    add("Xform/Erde2.gif", globe_.renderOver(stage.skyUnder(StageBoxes::effectCover(StageBoxes::kEarth, still), still),
                                             QPointF(still.width() / 2.0, still.height() / 2.0), 172.0, 20.0));
    const QSize video(EarthVideo::kWidth, EarthVideo::kHeight);
    video_ground_ = stage.skyUnder(QRect(StageBoxes::kEarth.topLeft(), video), video);
    const Finale finale(globe_, stage);
    // Numbers start at one and are padded to two digits: stage 0 becomes Fin01.gif.
    for (int i = 0; i < Finale::kStageCount; ++i)
        add(QStringLiteral("Xform/Fin%1.gif").arg(i + 1, 2, 10, QLatin1Char('0')), finale.stage(i));
    add("Xform/Morva2PIC.gif", ProducerPictures::logoWithProducer(logo_ground));
    add("Xform/Himm2.gif", finale.sky());
    add("Xform/LOGOSaum1.gif", NeonLogo::logoFrame(logo_ground, false));
    add("Xform/LOGOSaum2.gif", NeonLogo::logoFrame(logo_ground, true));
    for (int i = 0; i < Skyline::kFrameCount; ++i)
        add(QStringLiteral("Xform/%1.gif").arg(QLatin1String(kSkyFrameNames[i])), skyline.frame(i));

    const StarFrames stars(logo_ground);
    for (int i = 0; i < StarFrames::kFrameCount; ++i)
        add(QStringLiteral("X2Form/%1.gif").arg(QLatin1String(kStarFrameNames[i])), stars.frame(i));

    // The preview shows the stage with the skyline fully lit.
    QImage scene = stage.sky();
    {
        // The block ends the painter before preview reads the scene.
        QPainter p(&scene);
        p.drawImage(0, StageBackdrop::kPicture1Top, stage.picture1());
        p.drawImage(Skyline::kStageX, Skyline::kStageY, skyline.frame(Skyline::kFrameCount - 1));
    }
    add("ControlForm/Picture1.gif", ProducerPictures::preview(scene));
}

// error must point to a string, since failures are written through it. The first failure returns
// at once, and files written before it stay in place.
bool AssetSet::writeAll(const QString& out_dir, QString* error) const
{
    const QDir root(out_dir);
    for (const Picture& picture : pictures_) {
        const QString path = root.filePath(picture.path);
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            *error = QStringLiteral("cannot create folder for %1").arg(path);
            return false;
        }
        if (!GifWriter::write(picture.image, path, error))
            return false;
    }
    // Erde.avi lies in the root itself. mkpath also succeeds on a folder that exists already, as
    // after the pictures.
    if (!QDir().mkpath(root.absolutePath())) {
        *error = QStringLiteral("cannot create %1").arg(root.absolutePath());
        return false;
    }
    return EarthVideo::write(globe_, video_ground_, root.filePath(QStringLiteral("Erde.avi")), error);
}

/*
 * Holds the committed pictures and the earth video to what the stage relies on: format and size,
 * frame series that grow step by step, a video that loops smoothly, and edges that match the sky
 * behind or stay in view. The tests decode the files under kAssets and measure pixels, mostly
 * through load and luma. The kPictures table feeds both the size test and the star test, and the
 * latter also depends on the order of its rows. The last test runs the generator into a temporary
 * directory and compares names, then bytes, with the committed tree.
 */
#include "Lettering.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

// QStringLiteral pastes a prefix onto its argument, so the build must define the macro as a quoted
// string.
const QString kAssets = QStringLiteral(CHRONIVEX_ASSETS_DIR);

// The path is relative to kAssets. In kPictures the size is that of the whole file; in
// PanelPictures it is only the part shown.
struct Expected {
    const char* path;
    int width;
    int height;
};

// Every picture the forms load, with the exact size they lay it out at.
const Expected kPictures[] = {
    {"TavoForm/HimmerPIC.gif", 800, 600}, {"TavoForm/Picture1.gif", 800, 436},
    {"TavoForm/BAN2PIC.gif", 398, 25},    {"TavoForm/BAN1PIC.gif", 538, 35},
    {"TavoForm/shape1.gif", 564, 43},     {"TavoForm/WT1PIC.gif", 223, 55},
    {"TavoForm/WT2PIC.gif", 354, 99},     {"Xform/Erde2.gif", 180, 179},
    {"Xform/Fin01.gif", 446, 447},        {"Xform/Fin02.gif", 446, 447},
    {"Xform/Fin03.gif", 446, 447},        {"Xform/Fin04.gif", 446, 447},
    {"Xform/Morva2PIC.gif", 295, 150},    {"Xform/Himm2.gif", 457, 470},
    {"Xform/LOGOSaum1.gif", 295, 150},    {"Xform/LOGOSaum2.gif", 295, 150},
    {"Xform/Sky1.gif", 530, 332},         {"Xform/Sky2.gif", 530, 332},
    {"Xform/Sky3.gif", 530, 332},         {"Xform/Sky4.gif", 530, 332},
    {"Xform/sky5.gif", 530, 332},         {"Xform/Sky6.gif", 530, 332},
    {"Xform/Sky7.gif", 530, 332},         {"Xform/Sky8.gif", 530, 332},
    {"Xform/Sky9.gif", 530, 332},         {"ControlForm/Picture1.gif", 154, 114},
    {"X2Form/Stars20.gif", 295, 150},     {"X2Form/Stars19.gif", 295, 150},
    {"X2Form/Stars18.gif", 295, 150},     {"X2Form/Stars17.gif", 295, 150},
    {"X2Form/Stars16.gif", 295, 150},     {"X2Form/stars15.gif", 295, 150},
    {"X2Form/stars14.gif", 295, 150},     {"X2Form/stars13.gif", 295, 150},
    {"X2Form/stars12.gif", 295, 150},     {"X2Form/stars11.gif", 295, 150},
    {"X2Form/stars10.gif", 295, 150},     {"X2Form/stars09.gif", 295, 150},
    {"X2Form/stars08.gif", 295, 150},     {"X2Form/stars07.gif", 295, 150},
    {"X2Form/stars06.gif", 295, 150},     {"X2Form/stars05.gif", 295, 150},
    {"X2Form/stars04.gif", 295, 150},     {"X2Form/stars03.gif", 295, 150},
    {"X2Form/stars02.gif", 295, 150},     {"X2Form/stars01.gif", 295, 150},
    {"X2Form/stars00.gif", 295, 150},     {"X2Form/stars00a.gif", 295, 150},
    {"X2Form/Stars00b.gif", 295, 150},
};

// Reads the first image only. A missing or undecodable file gives a null QImage and no failure
// here, so the caller has to notice it, as the star test does by comparing sizes.
QImage load(const QString& relative)
{
    QImageReader reader(kAssets + QLatin1Char('/') + relative);
    return reader.read();
}

// The weights add up to 256, so the shift by 8 brings the sum back to 0..255: white gives 65280 >>
// 8 = 255, pure blue 7395 >> 8 = 28.
int luma(QRgb c)
{
    return (77 * qRed(c) + 150 * qGreen(c) + 29 * qBlue(c)) >> 8;
}

// The lettering mask needs fonts, and fonts need a GUI application.
void ensureApplication()
{
    // QGuiApplication keeps referring to argc and argv while it lives, so they are static. The
    // application is left in place until the process ends, and later calls find it through
    // instance().
    static int argc = 1;
    static char name[] = "assets_test";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance())
        new QGuiApplication(argc, argv);
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PictureFile : public ::testing::TestWithParam<Expected> {};

TEST_P(PictureFile, IsASingleFrameGifOfTheLaidOutSizeWithAtMost256Colours)
{
    const Expected e = GetParam();
    const QString path = kAssets + QLatin1Char('/') + QLatin1String(e.path);
    // The raw bytes are checked because the reader's "gif" does not tell GIF89a from GIF87a. A
    // file that cannot be opened reads as empty and stops the test here.
    ASSERT_TRUE(readAll(path).startsWith("GIF89a")) << e.path;
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "gif");
    EXPECT_EQ(reader.imageCount(), 1) << e.path;
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << e.path << ": " << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), QSize(e.width, e.height)) << e.path;
    // Colours are counted as decoded values with alpha, so equal palette entries count once and a
    // transparent pixel counts apart from an opaque one.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    EXPECT_LE(colours.size(), 256) << e.path;
    EXPECT_FALSE(reader.supportsAnimation() && reader.loopCount() != 0) << e.path;
}

INSTANTIATE_TEST_SUITE_P(Committed, PictureFile, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<Expected>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, and they must be unique: "Xform/Sky1.gif" becomes
                             // "Xform_Sky1_gif". Two paths that differ only in punctuation would
                             // clash.
                             std::string name = info.param.path;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

}  // namespace

// For each frame, takes the pixels of luma 120 or more as stars and works out which share of them
// lies on the lettering: 50 of 200 gives 0.25. Each share must be strictly above the one before.
TEST(StarFrames, ShareOfStarLightOnTheLetteringGrowsEveryFrame)
{
    ensureApplication();
    const QImage mask = Lettering::mask();
    std::vector<double> shares;
    for (const Expected& e : kPictures) {
        // The rows of X2Form are taken in table order, which is the order of play here: 20 down to
        // 00, then 00a and 00b. Sorting the table would break the comparison.
        if (!QByteArray(e.path).startsWith("X2Form/"))
            continue;
        const QImage frame = load(QLatin1String(e.path));
        ASSERT_EQ(frame.size(), mask.size()) << e.path;
        int stars = 0, on_mask = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (luma(frame.pixel(x, y)) >= 120) {
                    ++stars;
                    // Reads the mask as one byte a pixel, so it must stay an 8-bit image; values
                    // above 127 count as lettering.
                    on_mask += mask.constScanLine(y)[x] > 127;
                }
        ASSERT_GT(stars, 0) << e.path;
        shares.push_back(double(on_mask) / stars);
    }
    // Frames 20 down to 00 are 21, and 00a and 00b make 23. This also ensures that front() and
    // back() below exist.
    ASSERT_EQ(shares.size(), 23u);
    std::string all;
    for (double share : shares)
        all += std::to_string(share) + ' ';
    for (std::size_t i = 1; i < shares.size(); ++i)
        EXPECT_GT(shares[i], shares[i - 1]) << "frame " << i << " of shares " << all;
    EXPECT_LT(shares.front(), 0.35);   // scattered over the sky
    EXPECT_GT(shares.back(), 0.9);     // all on the lettering
}

TEST(SkylineFrames, LitWindowsOnlyIncreaseFromSky1ToSky9)
{
    // The names are spelled as on disk, with a small s in sky5, since file systems may tell case
    // apart.
    const char* frames[] = {"Sky1", "Sky2", "Sky3", "Sky4", "sky5", "Sky6", "Sky7", "Sky8", "Sky9"};
    int previous = -1;
    for (const char* name : frames) {
        const QImage image = load(QStringLiteral("Xform/%1.gif").arg(QLatin1String(name)));
        int lit = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                lit += luma(image.pixel(x, y)) >= 150;
        EXPECT_GT(lit, previous) << name;
        previous = lit;
    }
}

TEST(EarthVideo, DecodesToAtLeastTwoSecondsThatLoopWithoutAJump)
{
    const QByteArray path = (kAssets + QStringLiteral("/Erde.avi")).toLocal8Bit();
    AVFormatContext* format = nullptr;
    ASSERT_EQ(avformat_open_input(&format, path.constData(), nullptr, nullptr), 0);
    ASSERT_GE(avformat_find_stream_info(format, nullptr), 0);
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    ASSERT_GE(index, 0);
    AVStream* stream = format->streams[index];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    ASSERT_NE(codec, nullptr);
    AVCodecContext* dec = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(dec, stream->codecpar);
    ASSERT_EQ(avcodec_open2(dec, codec, nullptr), 0);
    EXPECT_EQ(dec->width, 178);
    EXPECT_EQ(dec->height, 180);

    std::vector<std::vector<uint8_t>> luma_planes;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // One packet may yield no frame or several, so this takes frames until the decoder wants more
    // input or has reached its end.
    auto collect = [&] {
        while (avcodec_receive_frame(dec, frame) == 0) {
            std::vector<uint8_t> plane;
            // Rows in the decoder's buffer may be padded to linesize, so they are copied one by
            // one. The plane is then exactly width bytes a row, which the corner lookup by y * 178
            // + x needs.
            for (int y = 0; y < frame->height; ++y)
                plane.insert(plane.end(), frame->data[0] + y * frame->linesize[0], frame->data[0] + y * frame->linesize[0] + frame->width);
            luma_planes.push_back(std::move(plane));
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == index && avcodec_send_packet(dec, packet) == 0)
            collect();
        // Packets of other streams are released as well, since av_read_frame hands over a new
        // reference each time.
        av_packet_unref(packet);
    }
    // A null packet tells the decoder that the input is over, so it gives out the frames it still
    // holds. Without it the last frames could be missing and the loop would be judged on the wrong
    // one.
    avcodec_send_packet(dec, nullptr);
    collect();
    // The average rate has a zero numerator when it is unknown; then the stream's base rate stands
    // in.
    const double fps = av_q2d(stream->avg_frame_rate.num ? stream->avg_frame_rate : stream->r_frame_rate);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&dec);
    avformat_close_input(&format);

    ASSERT_GT(fps, 0.0);
    EXPECT_GE(luma_planes.size() / fps, 2.0);
    ASSERT_GE(luma_planes.size(), 3u);
    // Mean absolute difference per pixel: {10, 20} against {12, 20} gives 1. Both planes must have
    // the same size, as the index runs over the first.
    auto difference = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        double sum = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            sum += std::abs(int(a[i]) - int(b[i]));
        return sum / a.size();
    };
    double largest_step = 0;
    for (std::size_t i = 1; i < luma_planes.size(); ++i)
        largest_step = std::max(largest_step, difference(luma_planes[i - 1], luma_planes[i]));
    EXPECT_GT(largest_step, 0.5);   // the earth does turn
    // The step from the last frame back to the first may exceed the largest step within the video
    // by a fifth: with a largest step of 5, up to 6 passes.
    EXPECT_LE(difference(luma_planes.back(), luma_planes.front()), largest_step * 1.2);
    // The stage's sky around the disc, as it lies behind the video at (311, 253): no box shows.
    const QImage sky = load(QStringLiteral("TavoForm/HimmerPIC.gif"));
    for (const QPoint corner : {QPoint(2, 2), QPoint(175, 2), QPoint(2, 177), QPoint(175, 177)})
        EXPECT_NEAR(luma_planes.front()[corner.y() * 178 + corner.x()], luma(sky.pixel(corner + QPoint(311, 253))), 6)
            << corner.x() << "," << corner.y();
}

struct OnTheSky {
    const char* path;
    QRect covered;   // the stage rectangle the picture covers, scaled to cover its box
    QRect shown;     // the box: the part of that rectangle the stage shows
};

// The pictures of the image-effect layer in the earth's box and the finale's: near every
// corner of the box, each shows the stage's sky as it lies behind, not a box of its own.
TEST(PicturesOnTheStageSky, ShowTheSkyBehindTheirBoxNearEveryCorner)
{
    const QRect earth(311, 253, 178, 181), finale(178, 113, 444, 456);
    const OnTheSky pictures[] = {
        {"Xform/Erde2.gif", QRect(309, 253, 182, 181), earth}, {"Xform/Himm2.gif", QRect(172, 106, 457, 470), finale},
        {"Xform/Fin01.gif", QRect(173, 113, 455, 456), finale}, {"Xform/Fin04.gif", QRect(173, 113, 455, 456), finale},
    };
    const QImage sky = load(QStringLiteral("TavoForm/HimmerPIC.gif"));
    for (const OnTheSky& e : pictures) {
        const QImage picture = load(QLatin1String(e.path));
        // Stage pixels per picture pixel: Erde2, 180 wide over 182, gives about 1.011.
        const double sx = double(e.covered.width()) / picture.width(), sy = double(e.covered.height()) / picture.height();
        for (const QPoint stage : {e.shown.topLeft() + QPoint(3, 3), e.shown.topRight() + QPoint(-3, 3),
                                   e.shown.bottomLeft() + QPoint(3, -3), e.shown.bottomRight() + QPoint(-3, -3)}) {
            // Maps the centre of a stage pixel back into the picture. For Erde2 at stage (314,
            // 256), 5.5 / 1.011 and 3.5 / 1.011 cut to pixel (5, 3). The cut rounds down because
            // shown lies within covered, so nothing is negative.
            const QPoint at(int((stage.x() + 0.5 - e.covered.x()) / sx), int((stage.y() + 0.5 - e.covered.y()) / sy));
            EXPECT_NEAR(luma(picture.pixel(at)), luma(sky.pixel(stage)), 8)
                << e.path << " at stage " << stage.x() << "," << stage.y();
        }
    }
}

// The title plate and the clock panel show only part of their pictures (217 x 46 of
// 223 x 55, 353 x 97 of 354 x 99): the light edge of each lies inside that part, on all
// four sides.
TEST(PanelPictures, ShowTheirEdgeOnAllFourSidesOfThePartTheLayerShows)
{
    const Expected panels[] = {{"TavoForm/WT1PIC.gif", 217, 46}, {"TavoForm/WT2PIC.gif", 353, 97}};
    for (const Expected& e : panels) {
        const QImage panel = load(QLatin1String(e.path));
        const int w = e.width, h = e.height;
        // Steps from the middle of a side over three pixels inward and accepts the first that is
        // bright and clearly blue: with blue 200, red must be below 140.
        auto edgeNear = [&](QPoint from, QPoint inward) {
            for (int i = 0; i < 3; ++i) {
                const QRgb c = panel.pixel(from + inward * i);
                if (qBlue(c) >= 150 && qBlue(c) > qRed(c) + 60)
                    return true;
            }
            return false;
        };
        EXPECT_TRUE(edgeNear(QPoint(w / 2, 0), QPoint(0, 1))) << e.path << " top";
        // Starts at the last row shown, not the last of the file: for WT1PIC rows 45, 44 and 43 of
        // its 55.
        EXPECT_TRUE(edgeNear(QPoint(w / 2, h - 1), QPoint(0, -1))) << e.path << " bottom";
        EXPECT_TRUE(edgeNear(QPoint(0, h / 2), QPoint(1, 0))) << e.path << " left";
        EXPECT_TRUE(edgeNear(QPoint(w - 1, h / 2), QPoint(-1, 0))) << e.path << " right";
    }
}

TEST(Generator, RegeneratesTheCommittedFilesByteForByte)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess generator;
    generator.start(QStringLiteral(CHRONIVEX_ASSETGEN), {out.path()});
    // Allows five minutes, as the default is 30 seconds. It is also false when the generator could
    // not be started.
    ASSERT_TRUE(generator.waitForFinished(300000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();

    QStringList generated;
    QDirIterator it(out.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        generated << QDir(out.path()).relativeFilePath(it.next());
    // QDirIterator promises no order, so both lists are sorted before they are compared.
    generated.sort();
    QStringList committed;
    QDirIterator ct(kAssets, QDir::Files, QDirIterator::Subdirectories);
    while (ct.hasNext()) {
        const QString rel = QDir(kAssets).relativeFilePath(ct.next());
        // Only the README.md at the top is left out; rel is the whole relative path, so one in a
        // subdirectory would count.
        if (rel != QLatin1String("README.md"))
            committed << rel;
    }
    committed.sort();
    // A file missing on either side ends the test here, so the byte comparison has a counterpart
    // for each name.
    ASSERT_EQ(generated, committed);
    for (const QString& rel : generated)
        EXPECT_EQ(readAll(out.filePath(rel)), readAll(kAssets + QLatin1Char('/') + rel)) << rel.toStdString();
}

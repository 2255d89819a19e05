/*
 * Checks the video decoder against a small generated clip and the transitions against pictures
 * composed separately with QPainter. Each decoder test writes the clip into its own temporary
 * directory and keeps its bytes in memory, from which the cut and damaged variants are made. A
 * decoded frame is recognised by the grey at its centre, compared with the level expected for its
 * number. The transition tests share constant pictures that are built from top to bottom at
 * start-up, so a picture must stay below those it is made from.
 */
#include "stage/media/Transition.h"
#include "stage/media/VideoDecoder.h"
#include "support/TestClip.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

// One channel is enough, as red, green and blue are nearly equal in a grey frame.
int centreGrey(const QImage& frame)
{
    return qGreen(frame.pixel(frame.width() / 2, frame.height() / 2));
}

// The tolerance of 6 leaves room for small shifts from compression and colour conversion. The null
// check comes first because the centre pixel of a null image cannot be read; a failed one leaves
// only this helper, and the calling test goes on.
void expectGrey(const QImage& frame, int level)
{
    ASSERT_FALSE(frame.isNull());
    EXPECT_NEAR(centreGrey(frame), level, 6);
}

class VideoDecoderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        writeClip(clipPath());
        QFile clip(clipPath());
        ASSERT_TRUE(clip.open(QIODevice::ReadOnly));
        m_clip = clip.readAll();
    }

    QString clipPath() const { return m_dir.filePath("clip.avi"); }

    // Returns the full path, ready for the decoder. Opening for writing empties an existing file,
    // so a test may reuse a name, and the file is flushed and closed when the function returns.
    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir m_dir;
    QByteArray m_clip;
};

TEST_F(VideoDecoderTest, OpensTheClipWithItsSizeAndRate)
{
    QString error;
    const auto decoder = VideoDecoder::open(clipPath(), &error);
    ASSERT_NE(decoder, nullptr) << error.toStdString();
    EXPECT_EQ(decoder->frameSize(), QSize(ClipWidth, ClipHeight));
    EXPECT_EQ(decoder->frameDuration_ms(), 1000 / ClipRate_fps);
}

TEST_F(VideoDecoderTest, FramesComeInOrderAndLoop)
{
    const auto decoder = VideoDecoder::open(clipPath());
    ASSERT_NE(decoder, nullptr);
    // Three full passes and the first frame of a fourth, so the seam is crossed three times. At i
    // equal to ClipFrames the remainder is 0: the first frame must follow the last directly, with
    // no null frame between them.
    for (int i = 0; i < 3 * ClipFrames + 1; ++i) {
        const QImage frame = decoder->nextFrame();
        SCOPED_TRACE(i);
        expectGrey(frame, greyOf(i % ClipFrames));
        EXPECT_EQ(frame.size(), QSize(ClipWidth, ClipHeight));
        EXPECT_EQ(frame.format(), QImage::Format_RGB32);
    }
}

// A refusal is a null decoder plus a message that begins with the path and goes on for more than
// five characters, so it must say something beyond the file's name.
TEST_F(VideoDecoderTest, RefusesWhatIsNoPlayableAvi)
{
    QImage picture(ClipWidth, ClipHeight, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    // The bitmap header that follows "strf" holds its size, then the width.
    QByteArray tooWide = m_clip;
    const int strf = tooWide.indexOf("strf");
    ASSERT_GT(strf, 0);
    const qint32 width = 5000;
    // The width lies 12 bytes after the start of the tag: 4 for the tag, 4 for the chunk length
    // and 4 for the header's own size. Four bytes replace four, so everything behind them keeps
    // its place.
    tooWide.replace(strf + 12, 4, reinterpret_cast<const char*>(&width), 4);

    const struct {
        const char* name;
        QString path;
    } cases[] = {
        { "missing", m_dir.filePath("missing.avi") },
        { "directory", m_dir.path() },
        { "empty", writeFile("empty.avi", {}) },
        { "cut in the header", writeFile("cut.avi", m_clip.left(200)) },
        { "png renamed", writeFile("picture.avi", png) },
        { "garbage", writeFile("garbage.avi", QByteArray(4096, '\x5a')) },
        { "5000 pixels wide", writeFile("wide.avi", tooWide) },
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.name);
        QString error;
        EXPECT_EQ(VideoDecoder::open(bad.path, &error), nullptr);
        EXPECT_TRUE(error.startsWith(bad.path)) << error.toStdString();
        EXPECT_GT(error.size(), bad.path.size() + 5) << error.toStdString();
    }
}

// Names that FFmpeg would read as other protocols are plain local file names here: refused
// while no such file exists, played once one does.
TEST_F(VideoDecoderTest, PathsThatLookLikeUrlsAreLocalFiles)
{
    const QString oldCurrent = QDir::currentPath();
    // Runs on an early return from a failed assertion too, so the process has left the temporary
    // directory before the fixture removes it.
    const auto restoreCurrent = qScopeGuard([&] { QDir::setCurrent(oldCurrent); });
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    for (const QString& name : { QStringLiteral("concat:clip.avi|clip.avi"),
             QStringLiteral("http://127.0.0.1:9/clip.avi") }) {
        SCOPED_TRACE(name.toStdString());
        QString error;
        EXPECT_EQ(VideoDecoder::open(name, &error), nullptr);
        EXPECT_FALSE(error.isEmpty());

        // Copying creates no directories, so those that the slashes in the second name stand for
        // are made first. The first name has none, and its path is just the current directory.
        QDir().mkpath(QFileInfo(name).path());
        ASSERT_TRUE(QFile::copy(clipPath(), name));
        const auto decoder = VideoDecoder::open(name, &error);
        ASSERT_NE(decoder, nullptr) << error.toStdString();
        expectGrey(decoder->nextFrame(), greyOf(0));
    }
}

TEST_F(VideoDecoderTest, TruncatedFileLoopsOverWhatIsLeft)
{
    // Cut inside the fifth frame's chunk: four whole frames and no index remain. (The header
    // names the chunks too, so they are looked for after the start of the frame data.)
    int chunk = m_clip.indexOf("movi");
    // Each search starts one byte after the previous hit, so five rounds end at the tag of the
    // fifth frame's chunk. The cut 100 bytes further on keeps the tag, the length and at most 92
    // bytes of its data.
    for (int i = 0; i < 5; ++i)
        chunk = m_clip.indexOf("00dc", chunk + 1);
    ASSERT_GT(chunk, 0);
    const auto decoder = VideoDecoder::open(writeFile("cut.avi", m_clip.left(chunk + 100)));
    ASSERT_NE(decoder, nullptr);
    for (int i = 0; i < 4; ++i)
        expectGrey(decoder->nextFrame(), greyOf(i));
    // The cut fifth frame may still yield a null or a spoilt picture, so up to two such results
    // are let through before the first frame's grey has to return.
    bool looped = false;
    for (int i = 0; i < 3 && !looped; ++i) {
        const QImage frame = decoder->nextFrame();
        looped = !frame.isNull() && std::abs(centreGrey(frame) - greyOf(0)) <= 6;
    }
    EXPECT_TRUE(looped);
}

// Damaged frame data is skipped or ends the video; it never crashes, hangs or yields a frame
// of another size.
TEST_F(VideoDecoderTest, SurvivesDamagedFiles)
{
    // The fixed seed repeats the same damage on each run, so a failing variant can be looked at
    // again.
    std::mt19937 random(20240501);
    const int dataStart = m_clip.indexOf("movi");
    ASSERT_GT(dataStart, 0);
    // Both ends of the range are included, hence the size less one. The bytes before the frame
    // data stay whole, so the damage falls on the frames and what follows them, not on the header.
    std::uniform_int_distribution<int> position(dataStart, m_clip.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int variant = 0; variant < 40; ++variant) {
        QByteArray damaged = m_clip;
        // One to eight bytes are overwritten: variant 0 changes one, variant 7 eight, variant 8
        // one again.
        for (int flip = 0; flip < 1 + variant % 8; ++flip)
            damaged[position(random)] = char(byte(random));
        SCOPED_TRACE(variant);
        const auto decoder = VideoDecoder::open(writeFile("damaged.avi", damaged));
        // Refusing a damaged file is a valid outcome; only a file that opens has to keep its frame
        // size.
        if (!decoder)
            continue;
        // Twice the clip's length takes the decoder past the end of the damaged data and into the
        // loop, while the fixed count keeps the test finite.
        for (int i = 0; i < 2 * ClipFrames; ++i) {
            const QImage frame = decoder->nextFrame();
            EXPECT_TRUE(frame.isNull() || frame.size() == QSize(ClipWidth, ClipHeight));
        }
    }
}

// The box of the finale and two pictures: one wider than the box by 4 pixels (2 cut on each
// side) and one smaller, which leaves black around it.
const QSize Box(443, 456);

// Colours depend on the position and the seed, so a picture shifted by a pixel or mixed up with
// the other one fails the comparison. With seed 5 the pixel at x 2, y 1 has red 10, green 8 and
// blue 2 + 1 + 35 = 38.
QImage pattern(QSize size, int seed)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb((x * seed) % 256, (y * 3 + seed) % 256, (x + y + 7 * seed) % 256));
    return picture;
}

const QImage Wide = pattern(QSize(447, 448), 5);
const QImage Small = pattern(QSize(403, 300), 11);

// Builds the expected result without the transition code. Parts outside the box are cut off, and
// see-through pixels blend with the black beneath.
QImage placed(const QImage& picture, QPoint topLeft)
{
    QImage box(Box, QImage::Format_RGB32);
    box.fill(Qt::black);
    QPainter(&box).drawImage(topLeft, picture);
    return box;
}

// Half of what is left over on each axis: (443 - 447) / 2 = -2 and (456 - 448) / 2 = 4. For the
// small picture it is (443 - 403) / 2 = 20 and (456 - 300) / 2 = 78.
const QImage WidePlaced = placed(Wide, QPoint(-2, 4));
const QImage SmallPlaced = placed(Small, QPoint(20, 78));

// The target starts white, so a pixel that the transition leaves unpainted shows up against the
// expected black or pattern. The result is converted to the format of the expected pictures,
// whatever the target's own format was.
QImage render(int effect, const QImage& from, const QImage& to, double progress,
    QImage::Format format = QImage::Format_RGB32)
{
    QImage target(Box, format);
    target.fill(Qt::white);
    Transition::render(effect, from, to, progress, target);
    return target.convertToFormat(QImage::Format_RGB32);
}

// The sweep test below tells the first four by their movement: 24 iris, 64 blinds, 39 wipe, 68
// dissolve. Effect 1 is checked only at its ends and for being distinct halfway.
constexpr int Effects[] = { 24, 64, 39, 68, 1 };

// Both directions are needed: going from the wide picture to the small one, the border must turn
// black with no remains of the old picture.
TEST(TransitionTest, EndsShowExactlyOnePictureCentredInTheBox)
{
    for (const int effect : Effects) {
        for (const QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied }) {
            SCOPED_TRACE(testing::Message() << "effect " << effect << ", format " << format);
            EXPECT_EQ(render(effect, Wide, Small, 0.0, format), WidePlaced);
            EXPECT_EQ(render(effect, Wide, Small, 1.0, format), SmallPlaced);
            EXPECT_EQ(render(effect, Small, Wide, 0.0, format), SmallPlaced);
            EXPECT_EQ(render(effect, Small, Wide, 1.0, format), WidePlaced);
        }
    }
}

// Pictures come as GIFs: indexed colours, perhaps with see-through pixels, which show black.
TEST(TransitionTest, PicturesOfOtherFormatsAreConverted)
{
    // Reducing to indexed colours may change them, so the expected picture is made from the
    // indexed copy and not from the original.
    const QImage indexed = Small.convertToFormat(QImage::Format_Indexed8);
    EXPECT_EQ(render(39, Wide, indexed, 1.0), placed(indexed, QPoint(20, 78)));
    EXPECT_EQ(render(39, Wide.convertToFormat(QImage::Format_ARGB32), Small, 0.0), WidePlaced);

    QImage seeThrough(Small.size(), QImage::Format_ARGB32);
    // An alpha of 128 over black leaves about half of each channel, here roughly 100, 50 and 25.
    // Blending with the white target instead would come out much brighter.
    seeThrough.fill(qRgba(200, 100, 50, 128));
    EXPECT_EQ(render(39, Wide, seeThrough, 1.0, QImage::Format_ARGB32_Premultiplied),
        placed(seeThrough, QPoint(20, 78)));
}

TEST(TransitionTest, MidwayEffectsAreDistinctAndRepeatable)
{
    std::vector<QImage> midway;
    for (const int effect : Effects) {
        SCOPED_TRACE(effect);
        const QImage frame = render(effect, Wide, Small, 0.5);
        EXPECT_NE(frame, WidePlaced);
        EXPECT_NE(frame, SmallPlaced);
        // A second rendering must match to the pixel, so the dissolve's scattered tiles may not
        // change from call to call.
        EXPECT_EQ(render(effect, Wide, Small, 0.5), frame);
        for (const QImage& other : midway)
            EXPECT_NE(frame, other);
        midway.push_back(frame);
    }
}

// Where each sweep stands halfway: a point it has passed shows the new picture, a point
// it has not reached the old one.
TEST(TransitionTest, SweepsRunTheirWay)
{
    // All points lie where the small picture covers the box, x 20 to 422 and y 78 to 377, so
    // pattern is compared with pattern and not with the black border.
    const struct {
        int effect;
        QPoint passed;
        QPoint ahead;
    } cases[] = {
        { 24, QPoint(221, 228), QPoint(30, 80) }, // iris: centre open, corner closed
        { 64, QPoint(100, 114), QPoint(100, 151) }, // blinds: a slat's top open, its bottom closed
        { 39, QPoint(30, 80), QPoint(410, 370) }, // wipe: top left first, bottom right last
    };
    for (const auto& sweep : cases) {
        SCOPED_TRACE(sweep.effect);
        const QImage frame = render(sweep.effect, Wide, Small, 0.5);
        EXPECT_EQ(frame.pixel(sweep.passed), SmallPlaced.pixel(sweep.passed));
        EXPECT_EQ(frame.pixel(sweep.ahead), WidePlaced.pixel(sweep.ahead));
    }

    // The dissolve turns scattered tiles: halfway, many are new and many still old.
    const QImage frame = render(68, Wide, Small, 0.5);
    // A pixel that is equal in both pictures counts on both sides, such as the 8 black rows at top
    // and bottom, 8 x 443 = 3544 pixels. That is far below the required fifth of the box, 40401
    // pixels.
    int newPixels = 0;
    int oldPixels = 0;
    for (int y = 0; y < Box.height(); ++y) {
        for (int x = 0; x < Box.width(); ++x) {
            newPixels += frame.pixel(x, y) == SmallPlaced.pixel(x, y);
            oldPixels += frame.pixel(x, y) == WidePlaced.pixel(x, y);
        }
    }
    EXPECT_GT(newPixels, Box.width() * Box.height() / 5);
    EXPECT_GT(oldPixels, Box.width() * Box.height() / 5);
}

} // namespace

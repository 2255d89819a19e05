// The finale's picture transitions: each effect ends on exactly the new picture filling the
// box, pictures of every size and format fill it, midway frames differ by effect and
// repeat, sweeps run their way.
#include "runtime/media/Transition.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The box of the finale and pictures of the three kinds it gets: larger than the box (the
// starry sky), a little narrower and shorter on one side each (the finale pictures), and
// smaller (the still earth in a larger box).
const QSize Box(443, 456);

QImage pattern(QSize size, int seed)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb((x * seed) % 256, (y * 3 + seed) % 256, (x + y + 7 * seed) % 256));
    return picture;
}

const QImage Sky = pattern(QSize(457, 470), 3);
const QImage Wide = pattern(QSize(446, 447), 5);
const QImage Small = pattern(QSize(403, 300), 11);

// The box showing 'picture' scaled to 'size' with its top-left corner at 'topLeft'.
QImage placed(const QImage& picture, QSize size, QPoint topLeft)
{
    QImage box(Box, QImage::Format_RGB32);
    box.fill(Qt::black);
    const QImage pixels = picture.format() == QImage::Format_RGB32
        ? picture
        : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter(&box).drawImage(topLeft,
        size == picture.size() ? pixels : pixels.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return box;
}

// The finale pictures are scaled by 456 / 447 to the box's height, 455 pixels wide,
// 6 cut on each side; the small one by 456 / 300 to 613 x 456.
const QImage WidePlaced = placed(Wide, QSize(455, 456), QPoint(-6, 0));
const QImage SmallPlaced = placed(Small, QSize(613, 456), QPoint(-85, 0));

QImage render(int effect, const QImage& from, const QImage& to, double progress,
    QImage::Format format = QImage::Format_RGB32)
{
    QImage target(Box, format);
    target.fill(Qt::white);
    Transition::render(effect, from, to, progress, target);
    return target.convertToFormat(QImage::Format_RGB32);
}

constexpr int Effects[] = { 24, 64, 39, 68, 1 };

TEST(TransitionTest, EndsShowExactlyOnePictureFillingTheBox)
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

// A picture fills the box at every moment of every effect: one that covers it keeps its
// size, centred; a smaller one is scaled up just enough, centred, so no black bars show.
TEST(TransitionTest, PicturesFillTheBox)
{
    const struct {
        const char* name;
        const QImage& picture;
        QSize size;
        QPoint topLeft;
    } cases[] = {
        { "larger", Sky, Sky.size(), QPoint(-7, -7) },
        { "a little short", Wide, QSize(455, 456), QPoint(-6, 0) },
        { "smaller", Small, QSize(613, 456), QPoint(-85, 0) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Transition::covering(c.picture, Box).size(), c.size);
        EXPECT_EQ(render(39, Wide, c.picture, 1.0), placed(c.picture, c.size, c.topLeft));
    }
    // Flat pictures of no black: any black pixel would be a bar.
    QImage red(Wide.size(), QImage::Format_RGB32);
    red.fill(qRgb(200, 40, 40));
    QImage blue(Small.size(), QImage::Format_RGB32);
    blue.fill(qRgb(30, 90, 220));
    for (const int effect : Effects) {
        for (const double progress : { 0.0, 0.3, 0.7, 1.0 }) {
            SCOPED_TRACE(testing::Message() << "effect " << effect << " at " << progress);
            const QImage frame = render(effect, red, blue, progress);
            int black = 0;
            for (int y = 0; y < Box.height(); ++y)
                for (int x = 0; x < Box.width(); ++x)
                    black += qRed(frame.pixel(x, y)) < 20;
            EXPECT_EQ(black, 0);
        }
    }
}

// Pictures come as GIFs: indexed colours, perhaps with see-through pixels, which show black.
TEST(TransitionTest, PicturesOfOtherFormatsAreConverted)
{
    const QImage indexed = Small.convertToFormat(QImage::Format_Indexed8);
    EXPECT_EQ(render(39, Wide, indexed, 1.0), placed(indexed, QSize(613, 456), QPoint(-85, 0)));
    EXPECT_EQ(render(39, Wide.convertToFormat(QImage::Format_ARGB32), Small, 0.0), WidePlaced);

    QImage seeThrough(Small.size(), QImage::Format_ARGB32);
    seeThrough.fill(qRgba(200, 100, 50, 128));
    EXPECT_EQ(render(39, Wide, seeThrough, 1.0, QImage::Format_ARGB32_Premultiplied),
        placed(seeThrough, QSize(613, 456), QPoint(-85, 0)));
}

TEST(TransitionTest, MidwayEffectsAreDistinctAndRepeatable)
{
    std::vector<QImage> midway;
    for (const int effect : Effects) {
        SCOPED_TRACE(effect);
        const QImage frame = render(effect, Wide, Small, 0.5);
        EXPECT_NE(frame, WidePlaced);
        EXPECT_NE(frame, SmallPlaced);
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

// The earth video read through the video plugin (FFmpeg): opening, frames in order and
// looping, refusing what is no playable AVI, damaged, truncated, huge or replaced files,
// and frames scaled to fit the earth's box.
#include "runtime/media/VideoDecoder.h"
#include "support/TestClip.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <optional>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>

namespace {

int centreGrey(const QImage& frame)
{
    return qGreen(frame.pixel(frame.width() / 2, frame.height() / 2));
}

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

    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QString makeFifo(const QString& name) const
    {
        const QString path = m_dir.filePath(name);
        EXPECT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }

    QTemporaryDir m_dir;
    QByteArray m_clip;
};

TEST_F(VideoDecoderTest, OpensTheClipWithItsSizeAndRate)
{
    QString error;
    const auto decoder = VideoDecoder::open(clipPath(), EarthBox_px, &error);
    ASSERT_NE(decoder, nullptr) << error.toStdString();
    EXPECT_EQ(decoder->frameSize(), QSize(ClipWidth, ClipHeight));
    EXPECT_EQ(decoder->frameDuration_ms(), 1000 / ClipRate_fps);
}

TEST_F(VideoDecoderTest, FramesComeInOrderAndLoop)
{
    const auto decoder = VideoDecoder::open(clipPath(), EarthBox_px);
    ASSERT_NE(decoder, nullptr);
    for (int i = 0; i < 3 * ClipFrames + 1; ++i) {
        const QImage frame = decoder->nextFrame();
        SCOPED_TRACE(i);
        expectGrey(frame, greyOf(i % ClipFrames));
        EXPECT_EQ(frame.size(), QSize(ClipWidth, ClipHeight));
        EXPECT_EQ(frame.format(), QImage::Format_RGB32);
    }
}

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
    tooWide.replace(strf + 12, 4, reinterpret_cast<const char*>(&width), 4);

    const struct {
        const char* name;
        QString path;
    } cases[] = {
        { "missing", m_dir.filePath("missing.avi") },
        { "directory", m_dir.path() },
        { "FIFO (opening it would wait for a writer)", makeFifo("fifo.avi") },
        { "device", QStringLiteral("/dev/zero") },
        { "empty", writeFile("empty.avi", {}) },
        { "cut in the header", writeFile("cut.avi", m_clip.left(200)) },
        { "png renamed", writeFile("picture.avi", png) },
        { "garbage", writeFile("garbage.avi", QByteArray(4096, '\x5a')) },
        { "5000 pixels wide", writeFile("wide.avi", tooWide) },
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.name);
        QString error;
        EXPECT_EQ(VideoDecoder::open(bad.path, EarthBox_px, &error), nullptr);
        EXPECT_TRUE(error.startsWith(bad.path)) << error.toStdString();
        EXPECT_GT(error.size(), bad.path.size() + 5) << error.toStdString();
    }
}

// Names that FFmpeg would read as other protocols are plain local file names here: refused
// while no such file exists, played once one does.
TEST_F(VideoDecoderTest, PathsThatLookLikeUrlsAreLocalFiles)
{
    const QString oldCurrent = QDir::currentPath();
    const auto restoreCurrent = qScopeGuard([&] { QDir::setCurrent(oldCurrent); });
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    for (const QString& name : { QStringLiteral("concat:clip.avi|clip.avi"),
             QStringLiteral("http://127.0.0.1:9/clip.avi") }) {
        SCOPED_TRACE(name.toStdString());
        QString error;
        EXPECT_EQ(VideoDecoder::open(name, EarthBox_px, &error), nullptr);
        EXPECT_FALSE(error.isEmpty());

        QDir().mkpath(QFileInfo(name).path());
        ASSERT_TRUE(QFile::copy(clipPath(), name));
        const auto decoder = VideoDecoder::open(name, EarthBox_px, &error);
        ASSERT_NE(decoder, nullptr) << error.toStdString();
        expectGrey(decoder->nextFrame(), greyOf(0));
    }
}

TEST_F(VideoDecoderTest, TruncatedFileLoopsOverWhatIsLeft)
{
    // Cut inside the fifth frame's chunk: four whole frames and no index remain. (The header
    // names the chunks too, so they are looked for after the start of the frame data.)
    int chunk = m_clip.indexOf("movi");
    for (int i = 0; i < 5; ++i)
        chunk = m_clip.indexOf("00dc", chunk + 1);
    ASSERT_GT(chunk, 0);
    const auto decoder = VideoDecoder::open(writeFile("cut.avi", m_clip.left(chunk + 100)), EarthBox_px);
    ASSERT_NE(decoder, nullptr);
    for (int i = 0; i < 4; ++i)
        expectGrey(decoder->nextFrame(), greyOf(i));
    bool looped = false;
    for (int i = 0; i < 3 && !looped; ++i) {
        const QImage frame = decoder->nextFrame();
        looped = !frame.isNull() && std::abs(centreGrey(frame) - greyOf(0)) <= 6;
    }
    EXPECT_TRUE(looped);
}

// The earth video is 178 pixels wide, no whole number of the scaler's blocks of 8 pixels:
// every pixel of every frame still comes from the video, the last columns too. The test
// holds each frame, so the decoder writes every one into a new image.
TEST_F(VideoDecoderTest, EveryPixelOfEveryFrameComesFromTheVideo)
{
    const QString path = m_dir.filePath("earth-wide.avi");
    writeClip(path, { 178, ClipHeight });
    ASSERT_FALSE(HasFatalFailure());
    const auto decoder = VideoDecoder::open(path, EarthBox_px);
    ASSERT_NE(decoder, nullptr);
    std::vector<QImage> held;
    for (int i = 0; i < 2 * ClipFrames; ++i) {
        held.push_back(decoder->nextFrame());
        const QImage& frame = held.back();
        ASSERT_EQ(frame.size(), QSize(178, ClipHeight));
        const int grey = greyOf(i % ClipFrames);
        int wrong = 0;
        QPoint firstWrong;
        for (int y = 0; y < frame.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            for (int x = 0; x < frame.width(); ++x) {
                const QRgb pixel = line[x];
                if (qAlpha(pixel) != 255 || std::abs(qRed(pixel) - grey) > 6 || std::abs(qGreen(pixel) - grey) > 6
                    || std::abs(qBlue(pixel) - grey) > 6) {
                    if (wrong++ == 0)
                        firstWrong = QPoint(x, y);
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "frame " << i << ": first at " << firstWrong.x() << "," << firstWrong.y();
    }
}

// A video larger than the box comes scaled down to fit inside it, keeping its shape: the
// whole picture, its marked right quarter too, at the fitted size, so no frame larger than
// the box is kept. One that fits comes at its own size.
TEST_F(VideoDecoderTest, AVideoLargerThanTheBoxComesScaledDownToFitIt)
{
    const struct {
        const char* name;
        QSize video;
        QSize frame;
    } cases[] = {
        { "fits", { ClipWidth, ClipHeight }, { ClipWidth, ClipHeight } },
        { "the box's own size", EarthBox_px, EarthBox_px },
        { "1920 x 1080", { 1920, 1080 }, { 178, 100 } },
        { "4096 x 4096", { 4096, 4096 }, { 178, 178 } },
        { "taller than the box", { 96, 360 }, { 48, 180 } },
        { "wider only", { 356, 48 }, { 178, 24 } },
        { "a strip", { 4096, 8 }, { 178, 1 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_dir.filePath(QStringLiteral("%1x%2.avi").arg(c.video.width()).arg(c.video.height()));
        writeClip(path, c.video, true);
        ASSERT_FALSE(HasFatalFailure());
        const auto decoder = VideoDecoder::open(path, EarthBox_px);
        ASSERT_NE(decoder, nullptr);
        EXPECT_EQ(decoder->videoSize(), c.video);
        EXPECT_EQ(decoder->frameSize(), c.frame);
        for (int i = 0; i < ClipFrames + 1; ++i) {
            SCOPED_TRACE(i);
            const QImage frame = decoder->nextFrame();
            ASSERT_EQ(frame.size(), c.frame);
            const int y = frame.height() / 2;
            EXPECT_NEAR(qGreen(frame.pixel(frame.width() / 4, y)), greyOf(i % ClipFrames), 6);
            EXPECT_NEAR(qGreen(frame.pixel(frame.width() * 7 / 8, y)), MarkGrey, 6);
        }
    }
}

// Runs 'decode' on a thread of its own and waits for it at most 10 s; if it has not
// ended by then, 'unblock' frees it and the test fails.
template <typename Decode>
std::optional<std::invoke_result_t<Decode>> boundedRun(Decode decode, const std::function<void()>& unblock)
{
    auto run = std::async(std::launch::async, std::move(decode));
    if (run.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        ADD_FAILURE() << "the decoder still blocks after 10 s";
        unblock();
        run.wait();
        return std::nullopt;
    }
    return run.get();
}

// Erde.avi replaced by a FIFO while it plays: the open file plays to its end, the loop's
// reopen finds no regular file and the video ends there, without waiting for a writer.
TEST_F(VideoDecoderTest, FileReplacedByAFifoEndsTheVideoAtTheLoop)
{
    const auto decoder = VideoDecoder::open(clipPath(), EarthBox_px);
    ASSERT_NE(decoder, nullptr);
    const QByteArray fifo = QFile::encodeName(makeFifo("fifo"));
    ASSERT_EQ(std::rename(fifo.constData(), QFile::encodeName(clipPath()).constData()), 0);
    const auto frames = boundedRun(
        [&] {
            int played = 0;
            while (played <= 3 * ClipFrames && !decoder->nextFrame().isNull())
                ++played;
            return played;
        },
        [&] {
            // A writer that comes and goes lets a reader blocked in opening the FIFO go on.
            QFile writer(clipPath());
            writer.open(QIODevice::WriteOnly);
        });
    EXPECT_EQ(frames, ClipFrames);
}

// An index-less Erde.avi with 50 GB of nothing after its frames (a sparse file): opening
// and each loop read a bounded part of it, so the frames come and loop without a pause.
TEST_F(VideoDecoderTest, HugeIndexlessFileOpensAndLoops)
{
    const int index = m_clip.lastIndexOf("idx1");
    ASSERT_GT(index, 0);
    const QString path = writeFile("huge.avi", m_clip.left(index));
    ASSERT_TRUE(QFile::resize(path, int64_t(50) << 30));
    const auto greys = boundedRun(
        [&] {
            std::vector<int> played;
            const auto decoder = VideoDecoder::open(path, EarthBox_px);
            for (int i = 0; decoder && i < 2 * ClipFrames + 1; ++i) {
                const QImage frame = decoder->nextFrame();
                played.push_back(frame.isNull() ? -1 : centreGrey(frame));
            }
            return played;
        },
        [&] { QFile::resize(path, index); });
    ASSERT_TRUE(greys.has_value());
    ASSERT_EQ(greys->size(), size_t(2 * ClipFrames + 1));
    for (int i = 0; i < 2 * ClipFrames + 1; ++i)
        EXPECT_NEAR((*greys)[i], greyOf(i % ClipFrames), 6) << "frame " << i;
}

// A file whose frames FFmpeg complains about at every loop: one line per opened file,
// naming it, instead of FFmpeg's lines for every frame.
TEST_F(VideoDecoderTest, FfmpegSaysOneLinePerOpenedFile)
{
    // The third frame's picture data is overwritten; the other frames play.
    constexpr int DamageOffset = 100;
    constexpr int DamageLength = 300;
    int chunk = m_clip.indexOf("movi");
    for (int i = 0; i < 3; ++i)
        chunk = m_clip.indexOf("00dc", chunk + 1);
    ASSERT_GT(chunk, 0);
    QByteArray damaged = m_clip;
    damaged.replace(chunk + 8 + DamageOffset, DamageLength, QByteArray(DamageLength, '\xff'));
    const QString path = writeFile("damaged.avi", damaged);

    testing::internal::CaptureStderr();
    for (int open = 0; open < 2; ++open) {
        const auto decoder = VideoDecoder::open(path, EarthBox_px);
        ASSERT_NE(decoder, nullptr);
        for (int i = 0; i < 4 * ClipFrames; ++i)
            decoder->nextFrame();
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 2) << errors;
    const std::string start = "chronivex: the video " + path.toStdString() + ": ";
    EXPECT_EQ(errors.rfind(start, 0), 0u) << errors;
}

// Damaged frame data is skipped or ends the video; it never crashes, hangs or yields a frame
// of another size.
TEST_F(VideoDecoderTest, SurvivesDamagedFiles)
{
    std::mt19937 random(20240501);
    const int dataStart = m_clip.indexOf("movi");
    ASSERT_GT(dataStart, 0);
    std::uniform_int_distribution<int> position(dataStart, m_clip.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int variant = 0; variant < 40; ++variant) {
        QByteArray damaged = m_clip;
        for (int flip = 0; flip < 1 + variant % 8; ++flip)
            damaged[position(random)] = char(byte(random));
        SCOPED_TRACE(variant);
        const auto decoder = VideoDecoder::open(writeFile("damaged.avi", damaged), EarthBox_px);
        if (!decoder)
            continue;
        for (int i = 0; i < 2 * ClipFrames; ++i) {
            const QImage frame = decoder->nextFrame();
            EXPECT_TRUE(frame.isNull() || frame.size() == QSize(ClipWidth, ClipHeight));
        }
    }
}

} // namespace

// The ground the media layers' tests share: a stage under the virtual clock where both
// layers stand at one corner, and the show's first steps for the video layer.
#pragma once

#include "fakes/FakePlatform.h"
#include "runtime/media/EffectLayer.h"
#include "runtime/media/VideoLayer.h"
#include "runtime/program/Program.h"
#include "runtime/time/VirtualScheduler.h"
#include "support/TestClip.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

const QRgb StageColour = qRgb(20, 200, 60);

// Both layers stand at pixel (100, 50) of the stage (15 twips per pixel).
constexpr float Left_twips = 1500;
constexpr float Top_twips = 750;
const QPoint Corner(100, 50);
const QPoint VideoCentre = Corner + QPoint(ClipWidth / 2, ClipHeight / 2);
// The effect box, which is the video's too, is 120 x 90 pixels.
const QSize Box(120, 90);

// The program's services on the fake platform under the virtual clock, and a stage
// widget of a colour no picture or video frame has.
class MediaLayersTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        stage.resize(300, 200);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(StageColour));
        stage.setPalette(palette);
        stage.setAutoFillBackground(true);
        stage.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&stage));
    }

    QString clip(QSize size = { ClipWidth, ClipHeight }, bool marked = false)
    {
        const QString path = m_dir.filePath(QStringLiteral("Erde-%1x%2.avi").arg(size.width()).arg(size.height()));
        writeClip(path, size, marked);
        return path;
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QRgb stagePixel(QPoint point) { return stage.grab().toImage().pixel(point); }

    // Both are hidden at start, at their design sizes; the video's box is the effect's.
    VideoLayer* newVideo()
    {
        return new VideoLayer(program, &stage, "FXVid1", { 0, 0, 720, 360 }, false,
                              { Box.width() * 15.0f, Box.height() * 15.0f });
    }

    EffectLayer* newEffect()
    {
        auto* effect = new EffectLayer(program, &stage, "FXImage1", { 0, 0, 570, 465 }, false);
        effect->move_twips({ Left_twips, Top_twips, Box.width() * 15.0f, Box.height() * 15.0f });
        return effect;
    }

    static QImage shown(EffectLayer& effect) { return effect.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    FakePlatform platform;
    VirtualScheduler scheduler { QDateTime(QDate(2026, 1, 14), QTime(12, 0)) };
    Program program { platform, scheduler };
    QWidget stage;

private:
    QTemporaryDir m_dir;
};

// The show's first steps for the video layer: named and waiting, then running (only when
// Visible reads False).
inline void nameAndWait(VideoLayer& video, const QString& path)
{
    video.setTop_twips(Top_twips);
    video.setLeft_twips(Left_twips);
    video.setFileName(path);
    video.setVideoMode(VideoLayer::Waiting);
    video.setVisible(false);
}

inline bool runIfHidden(VideoLayer& video)
{
    if (video.visibleProperty())
        return false;
    video.setVisible(true);
    video.setVideoRun(true);
    video.setVideoMode(VideoLayer::Running);
    return true;
}

#pragma once

#include "runtime/controls/Layer.h"
#include "runtime/media/VideoDecoder.h"
#include "runtime/time/Timer.h"
#include "runtime/media/VideoPreload.h"

#include <QImage>
#include <QSizeF>
#include <cstdint>
#include <memory>

// The video layer of the stage (the show's `FXVid1`): plays an AVI file at the video's own
// pixel size with its top-left corner at the layer's position, looping. A video larger than
// the layer's box (the earth's rectangle, from the same corner) would cover what lies around
// it: it is scaled down to fit inside the box, keeping its shape, and stands in the middle
// of the box. Frames advance on a timer of the program's scheduler, one per frame duration,
// and only while the layer is visible, VideoRun is True and VideoMode is Running; otherwise
// nothing is decoded and the last frame (if any) stays. A missing or unreadable file shows
// nothing: one line goes to stderr and the show goes on.
//
// Properties by the dispatch ids the show puts them with:
//   FileName   35  text          the path of the video
//   VideoMode  36  16-bit int    3 named and waiting, 7 running, 1 stopped
//   VideoRun   76  Boolean
class VideoLayer : public Layer {
public:
    static constexpr int16_t Stopped = 1;
    static constexpr int16_t Waiting = 3;
    static constexpr int16_t Running = 7;

    // 'box_twips': the most the video covers, from the layer's corner.
    VideoLayer(Program& program, QWidget* container, const QString& name, Twips geometry, bool visible,
               QSizeF box_twips);

    const QString& fileName() const { return m_fileName; }
    // Opens the file at once (nothing is decoded yet) and takes the size it shows at. A file
    // opened ahead under the same name is taken as it opened, after waiting for its open.
    void setFileName(const QString& fileName);
    // Opens the file on a thread of its own for the next setFileName, which then takes it
    // instead of opening it on the UI thread. Nothing shows or changes until then.
    void openAhead(const QString& fileName);
    // The file being opened ahead for the next setFileName; empty when none.
    QString fileOpenedAhead() const { return m_preload ? m_preload->path() : QString(); }
    int16_t videoMode() const { return m_videoMode; }
    void setVideoMode(int16_t videoMode);
    bool videoRun() const { return m_videoRun; }
    void setVideoRun(bool videoRun);

    // Visible also starts and stops the frames.
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The box in whole pixels of the screen.
    QSize box_px();
    bool playing() const;
    // Starts or stops the frame timer when what decides playing has changed.
    void followPlaying();
    void showNextFrame();

    const QSizeF m_box_twips;
    QString m_fileName;
    // The failure last said on stderr: the show opens its video twice for one C (key-down
    // and key-press), and the user needs to read why only once.
    QString m_failureSaid;
    int16_t m_videoMode { Stopped };
    bool m_videoRun { false };
    std::unique_ptr<VideoPreload> m_preload;
    std::unique_ptr<VideoDecoder> m_decoder;
    QImage m_frame;
    // Where the frames stand in the layer.
    QPoint m_frameOffset;
    Timer m_frameTimer;
};

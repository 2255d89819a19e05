#include "runtime/media/VideoLayer.h"

#include "runtime/program/Program.h"

#include <QPainter>
#include <cstdio>

VideoLayer::VideoLayer(Program& program, QWidget* container, const QString& name, Twips geometry, bool visible)
    : Layer(program, container, name, geometry, visible), m_frameTimer(program, nullptr, [this] { showNextFrame(); }, 0, false)
{
}

void VideoLayer::setFileName(const QString& fileName)
{
    m_fileName = fileName;
    m_frame = QImage();
    QString error;
    // A preload of another file is of no use any more; it is dropped after its open.
    const std::unique_ptr<VideoPreload> preload = std::move(m_preload);
    m_decoder = preload && preload->path() == fileName ? preload->take(&error) : VideoDecoder::open(fileName, &error);
    if (m_decoder) {
        const QSize size_px = m_decoder->frameSize();
        const Screen screen = program().screen();
        setWidth_twips(size_px.width() * screen.twipsPerPixelX());
        setHeight_twips(size_px.height() * screen.twipsPerPixelY());
        m_frameTimer.setInterval(m_decoder->frameDuration_ms());
    } else {
        std::fprintf(stderr, "chronivex: the video shows nothing: %s\n", qPrintable(error));
    }
    // Until a frame is decoded the layer lets what lies beneath show.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    update();
    followPlaying();
}

void VideoLayer::openAhead(const QString& fileName)
{
    m_preload = std::make_unique<VideoPreload>(fileName);
}

void VideoLayer::setVideoMode(int16_t videoMode)
{
    m_videoMode = videoMode;
    followPlaying();
}

void VideoLayer::setVideoRun(bool videoRun)
{
    m_videoRun = videoRun;
    followPlaying();
}

void VideoLayer::setVisible(bool visible)
{
    Layer::setVisible(visible);
    followPlaying();
}

bool VideoLayer::playing() const
{
    return m_decoder && visibleProperty() && m_videoRun && m_videoMode == Running;
}

void VideoLayer::followPlaying()
{
    const bool play = playing();
    // Enabling restarts the count, so only a change touches the timer.
    if (play != m_frameTimer.enabled())
        m_frameTimer.setEnabled(play);
    // The video shows as soon as it starts, not one frame later.
    if (play && m_frame.isNull())
        showNextFrame();
}

void VideoLayer::showNextFrame()
{
    m_frame = m_decoder->nextFrame();
    if (m_frame.isNull()) {
        // The decoder gave up for good: nothing more can show.
        std::fprintf(stderr, "chronivex: the video %s cannot be decoded any further\n", qPrintable(m_fileName));
        m_decoder.reset();
        m_frameTimer.setEnabled(false);
    }
    setAttribute(Qt::WA_OpaquePaintEvent, !m_frame.isNull());
    update();
}

void VideoLayer::paintEvent(QPaintEvent*)
{
    if (m_frame.isNull())
        return;
    QPainter(this).drawImage(QPoint(0, 0), m_frame);
}

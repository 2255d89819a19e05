#include "runtime/media/VideoLayer.h"

#include "runtime/program/Program.h"

#include <QPainter>
#include <cstdio>

VideoLayer::VideoLayer(Program& program, QWidget* container, const QString& name, Twips geometry, bool visible,
                       QSizeF box_twips)
    : Layer(program, container, name, geometry, visible), m_box_twips(box_twips),
      m_frameTimer(program, nullptr, [this] { showNextFrame(); }, 0, false)
{
}

void VideoLayer::setFileName(const QString& fileName)
{
    m_fileName = fileName;
    m_frame = QImage();
    QString error;
    // A preload of another file is of no use any more; it is dropped after its open.
    const std::unique_ptr<VideoPreload> preload = std::move(m_preload);
    m_decoder = preload && preload->path() == fileName ? preload->take(&error)
                                                       : VideoDecoder::open(fileName, box_px(), &error);
    m_frameOffset = QPoint();
    if (m_decoder) {
        const QSize frame_px = m_decoder->frameSize();
        // A video scaled down fills the box along one side and stands in its middle along
        // the other; one that fits shows at its own size from the layer's corner.
        const QSize size_px = frame_px == m_decoder->videoSize() ? frame_px : box_px();
        m_frameOffset = QPoint((size_px.width() - frame_px.width()) / 2, (size_px.height() - frame_px.height()) / 2);
        const Screen screen = program().screen();
        setWidth_twips(size_px.width() * screen.twipsPerPixelX());
        setHeight_twips(size_px.height() * screen.twipsPerPixelY());
        m_frameTimer.setInterval(m_decoder->frameDuration_ms());
        m_failureSaid.clear();
    } else if (error != m_failureSaid) {
        std::fprintf(stderr, "chronivex: the video shows nothing: %s\n", qPrintable(error));
        m_failureSaid = error;
    }
    // Until a frame is decoded the layer lets what lies beneath show.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    update();
    followPlaying();
}

void VideoLayer::openAhead(const QString& fileName)
{
    m_preload = std::make_unique<VideoPreload>(fileName, box_px());
}

QSize VideoLayer::box_px()
{
    const Screen screen = program().screen();
    return QSize(screen.pixels(m_box_twips.width()), screen.pixels(m_box_twips.height()));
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
    // Where the frame leaves part of the layer uncovered, what lies beneath shows there.
    setAttribute(Qt::WA_OpaquePaintEvent, !m_frame.isNull() && QRect(m_frameOffset, m_frame.size()).contains(rect()));
    update();
}

void VideoLayer::paintEvent(QPaintEvent*)
{
    if (m_frame.isNull())
        return;
    QPainter painter(this);
    // Above one device pixel per logical pixel the frame is scaled up: smoothly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(m_frameOffset, m_frame);
}

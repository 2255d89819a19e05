#include "runtime/media/VideoDecoder.h"

#include "runtime/media/VideoBackend.h"

#include <QCoreApplication>
#include <QLibrary>

namespace {

// The plugin's places: beside the program, in the installed library folder, and in the
// build folder for the tests.
const VideoBackend* loadBackend(QString* error)
{
    static const VideoBackend* backend = [] {
        const QString programDir = QCoreApplication::applicationDirPath();
        for (const QString& dir : { programDir, programDir + "/../" CHRONIVEX_INSTALLED_PLUGIN_DIR,
                                    QStringLiteral(CHRONIVEX_BUILD_PLUGIN_DIR) }) {
            QLibrary plugin(dir + "/chronivex-video");
            using Entry = const VideoBackend* (*)();
            if (auto entry = reinterpret_cast<Entry>(plugin.resolve("chronivex_video_backend")))
                return entry();
        }
        return static_cast<const VideoBackend*>(nullptr);
    }();
    if (!backend && error)
        *error = QStringLiteral("the video plugin chronivex-video cannot be loaded");
    return backend;
}

} // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::open(const QString& path, QSize box_px, QString* error)
{
    const VideoBackend* backend = loadBackend(error);
    if (!backend)
        return nullptr;
    VideoDecoderState* state = backend->open(path, box_px, error);
    if (!state)
        return nullptr;
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(*backend, state));
}

VideoDecoder::VideoDecoder(const VideoBackend& backend, VideoDecoderState* state)
    : m_backend(backend), m_state(state)
{
}

VideoDecoder::~VideoDecoder()
{
    m_backend.close(m_state);
}

QSize VideoDecoder::videoSize() const
{
    return m_backend.videoSize(m_state);
}

QSize VideoDecoder::frameSize() const
{
    return m_backend.frameSize(m_state);
}

int VideoDecoder::frameDuration_ms() const
{
    return m_backend.frameDuration_ms(m_state);
}

QImage VideoDecoder::nextFrame()
{
    return m_backend.nextFrame(m_state);
}

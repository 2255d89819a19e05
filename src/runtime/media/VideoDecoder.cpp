#include "runtime/media/VideoDecoder.h"

#include "runtime/media/VideoBackend.h"

#include "runtime/files/LocalPath.h"

#include <dlfcn.h>

namespace {

constexpr char PluginFile[] = "libchronivex-video.so";

// The plugin's places: the installed library folder beside the program's, the program's
// own folder (a build folder), and then the system's search, which reaches the build
// folder only from the tests and tools that a build folder's search path is linked into.
// Paths go to the system as their bytes, whatever the folders' encoding; the plugin stays
// loaded for the whole run.
const VideoBackend* loadBackend(QString* error)
{
    static const VideoBackend* backend = [] {
        const QString programDir = LocalPath::programFolder();
        for (const QByteArray& path :
             { LocalPath::toBytes(programDir + "/../" CHRONIVEX_INSTALLED_PLUGIN_DIR "/" + PluginFile),
               LocalPath::toBytes(programDir + "/" + PluginFile), QByteArray(PluginFile) }) {
            void* plugin = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
            if (!plugin)
                continue;
            using Entry = const VideoBackend* (*)();
            if (auto entry = reinterpret_cast<Entry>(::dlsym(plugin, "chronivex_video_backend")))
                return entry();
            ::dlclose(plugin);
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

#include "runtime/media/VideoDecoder.h"

#include "runtime/media/PluginFile.h"
#include "runtime/media/VideoBackend.h"

#include "runtime/files/LocalPath.h"

#include <dlfcn.h>
#include <link.h>
#include <vector>

namespace {

constexpr char PluginFileName[] = "libchronivex-video.so";

// The folders the system searches for the program's libraries: its own search path (which
// a build folder links into its tests and tools, never into the program), then the
// system's. NOTE: asked of the program itself, as a sanitizer's dlopen() would search its
// own library's path instead.
std::vector<QByteArray> librarySearchFolders()
{
    std::vector<QByteArray> folders;
    void* self = ::dlopen(nullptr, RTLD_NOW);
    Dl_serinfo size {};
    if (self && ::dlinfo(self, RTLD_DI_SERINFOSIZE, &size) == 0) {
        std::vector<char> buffer(size.dls_size);
        auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
        *info = size;
        if (::dlinfo(self, RTLD_DI_SERINFO, info) == 0)
            for (unsigned i = 0; i < info->dls_cnt; ++i)
                folders.emplace_back(info->dls_serpath[i].dls_name);
    }
    return folders;
}

// The plugin's places: the installed library folder beside the program's, the program's
// own folder (a build folder), and then the library search folders. Paths go to the
// system as their bytes, whatever the folders' encoding; the plugin stays loaded for the
// whole run. A place whose file cannot be loaded is passed over; when none loads, the
// first such file's reason is said.
const VideoBackend* loadBackend(QString* error)
{
    static QString refusal;
    static const VideoBackend* backend = [] {
        const QString programDir = LocalPath::programFolder();
        std::vector<QByteArray> paths { LocalPath::toBytes(programDir + "/../" CHRONIVEX_INSTALLED_PLUGIN_DIR "/"
                                                           + PluginFileName),
                                        LocalPath::toBytes(programDir + "/" + PluginFileName) };
        for (const QByteArray& folder : librarySearchFolders())
            paths.push_back(folder + "/" + PluginFileName);
        for (const QByteArray& path : paths) {
            QString reason;
            const PluginFile::Kind kind = PluginFile::check(path, &reason);
            if (kind == PluginFile::Kind::Refused && refusal.isEmpty())
                refusal = reason;
            if (kind != PluginFile::Kind::Loadable)
                continue;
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
        *error = QStringLiteral("the video plugin chronivex-video cannot be loaded")
            + (refusal.isEmpty() ? QString() : ": " + refusal);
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

#include "show/ImageStore.h"

#include "runtime/program/RuntimeError.h"

#include <system_error>

ImageStore::ImageStore(QString name, std::vector<Entry> entries)
    : m_name(std::move(name)), m_entries(std::move(entries))
{
}

ImageStore::~ImageStore()
{
    if (m_reader.joinable()) {
        // Claims the remaining indexes so the reader stops after the picture it is on; a
        // std::thread destroyed while still joinable would end the program.
        m_nextToRead = m_entries.size();
        m_reader.join();
    }
}

void ImageStore::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    // Sized before any thread starts, so both can write their own elements without the vector
    // moving.
    m_images.resize(m_entries.size());
}

void ImageStore::readAhead()
{
    if (!m_loaded || m_reader.joinable() || !m_pictures.empty())
        return;
    // NOTE: at the show's own priority: the show waits for the picture the reader is on
    // when it first needs the store, and a reader at a lower one can starve behind other
    // programs on a busy machine while the show stands still.
    // Where no thread can be started (a process limit), the show reads them itself when it
    // first needs the store.
    try {
        m_reader = std::thread([this] { readRemaining(); });
    } catch (const std::system_error&) {
    }
}

void ImageStore::readRemaining()
{
    // The atomic increment gives each index to one thread: if the reader takes 4, the caller gets
    // 5.
    for (size_t i; (i = m_nextToRead++) < m_entries.size();)
        m_images[i] = Pictures::read(":/pictures/" + m_name + "/" + m_entries[i].name + ".gif", m_entries[i].size_px);
}

void ImageStore::finishLoading()
{
    if (!m_loaded || !m_pictures.empty())
        return;
    readRemaining();
    // The reader may still be on its last picture, so no image is moved out before it ends.
    if (m_reader.joinable())
        m_reader.join();
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_pictures[m_entries[i].name] = Pictures::fromImage(std::move(m_images[i]));
    m_images.clear();
}

const Picture& ImageStore::operator[](const QString& name)
{
    finishLoading();
    const auto picture = m_pictures.find(name);
    if (picture == m_pictures.end())
        throw RuntimeError(RuntimeError::SubscriptOutOfRange);
    return picture->second;
}

ImageStore ImageStore::Xform()
{
    const QSize fin(446, 447), logo(295, 150), sky(530, 332);
    return ImageStore("Xform",
                      { { "Erde2", { 180, 179 } }, { "Fin04", fin }, { "Fin03", fin }, { "Fin02", fin },
                        { "Fin01", fin }, { "Morva2PIC", logo }, { "Himm2", { 457, 470 } }, { "LOGOSaum2", logo },
                        { "LOGOSaum1", logo }, { "Sky1", sky }, { "Sky2", sky }, { "Sky3", sky }, { "Sky4", sky },
                        { "sky5", sky }, { "Sky6", sky }, { "Sky7", sky }, { "Sky8", sky }, { "Sky9", sky } });
}

ImageStore ImageStore::X2Form()
{
    const QSize star(295, 150);
    std::vector<Entry> frames;
    for (const char* name : { "Stars00b", "stars00a", "stars00", "stars01", "stars02", "stars03", "stars04",
                              "stars05", "stars06", "stars07", "stars08", "stars09", "stars10", "stars11",
                              "stars12", "stars13", "stars14", "stars15", "Stars16", "Stars17", "Stars18",
                              "Stars19", "Stars20" })
        frames.push_back({ name, star });
    // Built directly in the caller's object: the atomic and the thread member leave the store
    // neither copyable nor movable.
    return ImageStore("X2Form", std::move(frames));
}

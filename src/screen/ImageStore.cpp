/*
 * Holds a named set of pictures, decoded from the program's resources on the first Load() and
 * looked up by name afterwards. The factories at the end only list names and sizes, so making a
 * store decodes nothing.
 */
#include "screen/ImageStore.h"

#include "stage/RuntimeError.h"

ImageStore::ImageStore(QString name, std::vector<Entry> entries)
    : m_name(std::move(name)), m_entries(std::move(entries))
{
}

void ImageStore::Load()
{
    if (m_loaded)
        return;
    // Entry "Erde2" of the store "Xform" is read from ":/pictures/Xform/Erde2.gif" with the size
    // 180 by 179. Resource paths are case-sensitive, so the mixed spellings in the lists, such as
    // "sky5" beside "Sky6", matter.
    for (const Entry& entry : m_entries)
        m_pictures[entry.name] = Pictures::decode(":/pictures/" + m_name + "/" + entry.name + ".gif", entry.size_px);
    // Set last, so if decoding throws, the next Load() goes through the whole list again.
    m_loaded = true;
}

const Picture& ImageStore::operator[](const QString& name) const
{
    const auto picture = m_pictures.find(name);
    // Before Load() the store is empty and every name ends here.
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
    return ImageStore("X2Form", std::move(frames));
}

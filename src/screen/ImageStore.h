#pragma once

#include "stage/Picture.h"

#include <QSize>
#include <QString>
#include <map>
#include <vector>

// A hidden form that only holds pictures: every picture is decoded once when the store
// loads, and the show hands the same objects to stage layers.
class ImageStore {
public:
    struct Entry {
        const char* name;
        QSize size_px;
    };

    ImageStore(QString name, std::vector<Entry> entries);

    void Load();
    bool isLoaded() const { return m_loaded; }
    // The picture of the named layer; RuntimeError(9) for a name the store lacks.
    const Picture& operator[](const QString& name) const;

    // The show's two stores.
    static ImageStore Xform();
    static ImageStore X2Form();

private:
    QString m_name;
    std::vector<Entry> m_entries;
    std::map<QString, Picture> m_pictures;
    bool m_loaded { false };
};

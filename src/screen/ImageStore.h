#pragma once

#include "stage/Picture.h"

#include <QSize>
#include <QString>
#include <future>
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

    // Starts reading every picture on a thread of its own: the show's first frame needs
    // none of them, so the screen appears while they are read.
    void Load();
    // Waits until the pictures are read and makes them pictures; later calls return at
    // once.
    void finishLoading();
    // The picture of the named layer; RuntimeError(9) for a name the store lacks.
    const Picture& operator[](const QString& name);

    // The show's two stores.
    static ImageStore Xform();
    static ImageStore X2Form();

private:
    QString m_name;
    std::vector<Entry> m_entries;
    std::future<std::vector<QImage>> m_reading;
    std::map<QString, Picture> m_pictures;
};

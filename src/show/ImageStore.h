#pragma once

#include "runtime/controls/Picture.h"

#include <QSize>
#include <QString>
#include <atomic>
#include <map>
#include <thread>
#include <vector>

// Named pictures of one folder of the program's pictures: the show's hidden forms that
// only hold pictures, and the stage's own. Every picture is decoded once, and the show
// hands the same objects to stage layers.
class ImageStore {
public:
    struct Entry {
        const char* name;
        QSize size_px;
    };

    ImageStore(QString name, std::vector<Entry> entries);
    ~ImageStore();

    // Loads the store: its pictures are read from now on, at the latest when the show
    // first asks for one.
    void Load();
    // Reads the pictures on a thread of its own from now on: the show calls it once the
    // screen has its first frame, which needs none of them.
    void readAhead();
    // Reads what the reader has not begun, waits for the rest and makes them pictures;
    // later calls return at once.
    void finishLoading();
    // The picture of the named layer; RuntimeError(9) for a name the store lacks.
    const Picture& operator[](const QString& name);

    // The show's two stores.
    static ImageStore Xform();
    static ImageStore X2Form();

private:
    // Reads the pictures no thread has begun yet, one at a time.
    void readRemaining();

    QString m_name;
    std::vector<Entry> m_entries;
    bool m_loaded { false };
    std::vector<QImage> m_images; // while loading; each index written by one thread
    std::atomic<size_t> m_nextToRead { 0 };
    std::thread m_reader;
    std::map<QString, Picture> m_pictures;
};

#pragma once
#include "Globe.h"

#include <QImage>
#include <QString>
#include <vector>

// Every picture of the screen saver, drawn once, with the path it is stored
// under; writes them and the earth video into an output folder.
class AssetSet {
public:
    struct Picture {
        QString path;   // relative to the output folder, e.g. "Xform/Sky1.gif"
        QImage image;
    };

    AssetSet();

    const std::vector<Picture>& pictures() const { return pictures_; }
    const Globe& globe() const { return globe_; }
    // The stage's sky where the earth video stands, behind every frame.
    const QImage& videoGround() const { return video_ground_; }

    // Writes OUTDIR/TavoForm/..., Xform/..., X2Form/..., ControlForm/... and
    // Erde.avi. Returns false with a message in `error` on the first failure.
    bool writeAll(const QString& out_dir, QString* error) const;

private:
    Globe globe_;
    QImage video_ground_;
    std::vector<Picture> pictures_;
};

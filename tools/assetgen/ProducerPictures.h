#pragma once
#include <QImage>

// Pictures that carry the producer's name: the logo picture of the clock
// segment (Morva2PIC) and the small preview of the settings dialog.
class ProducerPictures {
public:
    // "CHRONIVEX" in neon over `ground` (295 x 150) with the line "Tavorin".
    static QImage logoWithProducer(const QImage& ground);
    // 154 x 114: the lit skyline scaled down from `stage_scene`, with logo and contact line.
    static QImage preview(const QImage& stage_scene);
};

#pragma once

#include "runtime/controls/Layer.h"
#include "runtime/program/Conversions.h"
#include "show/ImageStore.h"

#include <cstdint>

class EffectLayer;
class Label;
class PictureLayer;
class VideoLayer;

// The show's stage: the layers of the stage table (StageTable.cpp), the two picture
// stores, and where the stage's top-left corner lies on the screen, in twips.
struct Stage {
    // The earth's rectangle: the still earth's box, and the most the earth video covers.
    static constexpr float EarthWidth_twips = 2664;
    static constexpr float EarthHeight_twips = 2704;

    // Earlier layers lie in front of later ones with the same container.
    EffectLayer* FXImage1 { nullptr };
    VideoLayer* FXVid1 { nullptr };
    PictureLayer* BAN2PIC { nullptr };
    PictureLayer* logopic { nullptr };
    PictureLayer* skypic { nullptr };
    PictureLayer* Picture1 { nullptr };
    PictureLayer* HimmerPIC { nullptr };
    PictureLayer* WT2PIC { nullptr };
    Label* FFMZeit { nullptr };
    Label* FFMLabel { nullptr };
    PictureLayer* WT1PIC { nullptr };
    PictureLayer* BAN1PIC { nullptr };
    PictureLayer* shape1 { nullptr };

    ImageStore Xform { ImageStore::Xform() };
    ImageStore X2Form { ImageStore::X2Form() };

    float StageLeft { 0 };
    // Formed in 32 bits: on a screen taller than about 4,970 pixels it leaves 16.
    int32_t StageTop { 0 };

    // A stage-relative top in form twips.
    int32_t stageTopPlus(int16_t top_twips) const { return Conversions::CLng(double(StageTop) + top_twips); }
    // Places a layer of the form by its box on the stage: top, left, width, height.
    void place(Layer& layer, float left_twips, int16_t top_twips, float width_twips, float height_twips) const
    {
        layer.setTop_twips(stageTopPlus(top_twips));
        layer.setLeft_twips(StageLeft + left_twips);
        layer.setWidth_twips(width_twips);
        layer.setHeight_twips(height_twips);
    }
};

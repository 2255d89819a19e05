#pragma once

#include <QSize>
#include <QString>

// A tiny MJPEG AVI that tests encode with FFmpeg itself, so no video file is committed for
// them. Frame i is a flat grey of greyOf(i), so the play order can be read back through the
// lossy codec.
constexpr int ClipWidth = 64;
constexpr int ClipHeight = 48;
constexpr int ClipFrames = 6;
constexpr int ClipRate_fps = 10;

// The box the tests open clips for: the earth's rectangle at 15 twips per pixel.
constexpr QSize EarthBox_px { 178, 180 };

int greyOf(int frame);

// The luma of the mark: the right quarter of a marked clip's frames.
constexpr int MarkGrey = 250;

// Writes the clip at 'size'; marked, the right quarter of each frame is MarkGrey, so a frame
// scaled down can be told from one cut. A failure is a fatal test failure (check
// HasFatalFailure()).
void writeClip(const QString& path, QSize size = { ClipWidth, ClipHeight }, bool marked = false);

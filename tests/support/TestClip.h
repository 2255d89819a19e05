#pragma once

#include <QString>

// A tiny MJPEG AVI that tests encode with FFmpeg itself, so no video file is committed for
// them. Frame i is a flat grey of greyOf(i), so the play order can be read back through the
// lossy codec.
constexpr int ClipWidth = 64;
constexpr int ClipHeight = 48;
constexpr int ClipFrames = 6;
constexpr int ClipRate_fps = 10;

int greyOf(int frame);

// Writes the clip, ClipWidth or 'width' pixels wide; a failure is a fatal test failure
// (check HasFatalFailure()).
void writeClip(const QString& path, int width = ClipWidth);

#pragma once

#include "runtime/program/Desktop.h"

#include <set>
#include <vector>

// A scriptable desktop: its screen and windows are fields a test sets; the cursor's
// count, its moves and the raised windows are recorded.
class FakeDesktop : public Desktop {
public:
    // Answers.
    QSize screen_px { 800, 600 };
    QPoint origin_px;
    float twips { 15 };
    std::set<QString> windowTitles;

    // Requests seen.
    int32_t cursorCount { 0 };
    std::vector<QPoint> cursorMoves;
    int topmostCalls { 0 };

    QSize screenSize_px() const override { return screen_px; }
    QPoint screenOrigin_px() const override { return origin_px; }
    float twipsPerPixel() const override { return twips; }
    int32_t showCursor(bool show) override;
    void setCursorPos(int32_t x_px, int32_t y_px) override;
    void setTopmost(QWidget&) override { ++topmostCalls; }
    bool topLevelWindowExists(const QString& title) const override { return windowTitles.count(title) > 0; }
};

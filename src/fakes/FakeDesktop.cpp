#include "fakes/FakeDesktop.h"

#include <algorithm>

int32_t FakeDesktop::showCursor(bool show)
{
    cursorCount += show ? 1 : -1;
    return cursorCount;
}

void FakeDesktop::setCursorPos(int32_t x_px, int32_t y_px)
{
    // The system keeps the cursor inside the screen.
    cursorMoves.emplace_back(std::clamp(x_px, 0, screen_px.width() - 1), std::clamp(y_px, 0, screen_px.height() - 1));
}

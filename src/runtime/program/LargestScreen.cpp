/*
 * Caps each side separately, so 5000 x 9000 gives 4320 x 7680.
 */
#include "runtime/program/LargestScreen.h"

QSize LargestScreen::within(QSize window_px)
{
    const QSize landscape_px { 7680, 4320 };
    return window_px.boundedTo(window_px.height() > window_px.width() ? landscape_px.transposed() : landscape_px);
}

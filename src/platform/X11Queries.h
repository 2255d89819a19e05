#pragma once

#include <QRect>
#include <QString>
#include <cstdint>

struct xcb_connection_t;

// Questions to the X server on Qt's own connection, once Qt runs. Each answers as if
// there were no window when Qt has no X connection or the id cannot be one.
namespace X11Queries {

xcb_connection_t* connection();
// The atom of that name on the connection; none when the server gives none.
uint32_t atom(xcb_connection_t* connection, const char* name);
// The window's client area at 0, 0; empty when it is not there.
QRect clientRect(int64_t window);
bool isWindow(int64_t window);
// A top-level window with this title, the program's own or another's.
bool topLevelWindowExists(const QString& title);
// Another client's window shows black where the program does not draw.
void blackBackground(int64_t window);
// The window's configure and destroy events reach the program from now on; false when
// the window is not there. Asked and watched in one request: a window destroyed after the
// answer is reported by its destroy event.
bool watchStructure(int64_t window);

} // namespace X11Queries

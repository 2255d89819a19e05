#pragma once

#include <QByteArray>
#include <optional>

// Qt 6.4 reads XDG_RUNTIME_DIR as UTF-8 when it starts, and makes the folder that names
// (it looks there for a sign of a Flatpak sandbox): a runtime folder named in other bytes
// would get a second folder beside it, its name re-encoded. While Qt starts, such a value
// is kept from it, and Qt takes its own folder as where none is set; the program's lock and
// the processes it starts see the value as it is.
class QtRuntimeDir {
public:
    // Keeps an XDG_RUNTIME_DIR that is not UTF-8 from Qt until restore(); meanwhile
    // WAYLAND_DISPLAY gives the whole path of the socket it names there.
    QtRuntimeDir();
    QtRuntimeDir(const QtRuntimeDir&) = delete;
    QtRuntimeDir& operator=(const QtRuntimeDir&) = delete;

    // Both variables as they were, once Qt has started.
    void restore();

private:
    bool m_hidden { false };
    QByteArray m_runtimeDir;
    std::optional<QByteArray> m_waylandDisplay;
};

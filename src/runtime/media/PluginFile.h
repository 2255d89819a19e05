#pragma once

#include <QByteArray>
#include <QString>

// The video plugin's file looked at before it is handed to dlopen(), which waits for a
// writer on a FIFO and maps a copy cut short, the show dying of SIGBUS when it touches a
// page past the file's end.
namespace PluginFile {

enum class Kind {
    Missing,  // nothing of that name: the next place is tried
    Loadable, // a regular file that holds every byte its ELF headers name
    Refused,  // there, but no library that can be loaded; the reason says why
};

Kind check(const QByteArray& path, QString* reason);

} // namespace PluginFile

#pragma once

#include <QByteArray>
#include <QString>

struct stat;

// The files the store keeps beside a file it writes: the lock, the copy of a file that
// needs a look, and the new file written before it takes the old one's place. The store
// writes such a name only while it is missing or a regular file with one name, as it
// makes them: never through a symbolic link, never into a file that is a second name of
// another (a hard link), never over a folder or anything else it did not make.
namespace Neighbours {

// What stands at a name beside the file when the store must not write it there ("a
// folder", "a symbolic link", ...); empty for a regular file with one name.
QString foreignKind(const struct stat& status);
// The same for the name itself, not following a link; empty when nothing is there.
QString foreignKindAt(const QByteArray& name);

// The new file of this process beside the named one: "NAME.new-PID", the name cut short
// so that it always fits in a folder's entry, however long the file's own name is.
QByteArray temporaryName(const QByteArray& name);
// Removes the new files beside the named one that a writer killed before its rename left
// behind: those of a process that is gone, and one of this process's id.
void removeLeftovers(const QByteArray& name);

} // namespace Neighbours

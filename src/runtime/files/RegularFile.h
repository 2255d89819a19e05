#pragma once

#include <QByteArray>
#include <QString>

// Files the program reads and replaces whole, taken only when they are regular files:
// a FIFO, a device or a folder in their place (or at the end of a link) is never opened,
// so nothing waits on another program or reads without end. Paths reach the system
// through LocalPath, so a name in any bytes reaches its file.
namespace RegularFile {

struct Contents {
    enum Status { Read, Missing, NotRegular, TooLarge, Unreadable };
    Status status;
    QByteArray bytes;
    // Why it was not read, for the user; empty when read or missing.
    QString reason;
};

// The file's bytes when it is a regular file of at most maxBytes.
Contents read(const QString& path, qint64 maxBytes);

// Why the system refused a file or folder, for the user: the cause in plain words with
// the system's own after it, as "PATH: the disk is full (No space left on device)".
QString systemError(const QString& path, int error);

// Replaces the file's bytes in one step: a new file beside it ("NAME.new-PID", see
// Neighbours), flushed to disk, then renamed over it, so the file is always either the old
// or the new one, with the old one's permissions. A link is followed to the file it names
// and stays a link. False, with the reason, when that is something other than a regular
// file or nothing, or cannot be written.
bool replace(const QString& path, const QByteArray& bytes, QString* reason);

} // namespace RegularFile

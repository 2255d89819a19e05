#pragma once

#include <QByteArray>
#include <QString>

// The lock a writer of a file holds while it replaces the file: "<file>.lock" beside it,
// locked with flock() and removed by its holder when done. The system lets go of the lock
// of a program that ended, so a lock file left behind is taken at once, and one that Qt's
// QLockFile holds (it flocks as well) is respected. The holder's process id and name
// stand in the file, for the message of a writer that waits. A lock left by another user
// that may be read but not written is locked read-only and nothing is written into it;
// anything but a regular file with one name is refused (see Neighbours).
class FileLock {
public:
    explicit FileLock(const QString& lockPath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock, waiting up to wait_ms for another writer. False, with the reason
    // for the user, when another program holds it, when it is no plain file of one name
    // (that is not waited for), when it may not even be read (the lock file is named), or
    // when the system refuses to make it (no space, a read-only disk, no permission: the
    // folder is named).
    bool tryLock(int wait_ms, QString* reason);

private:
    QString m_path;
    QByteArray m_name;
    int m_fd { -1 };
};

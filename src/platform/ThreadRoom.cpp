/*
 * Tries out the thread limit by really starting the threads and holding them all on one shared
 * future, so that they exist at the same time. They are then released and joined, whether or not
 * all of them started.
 */
#include "platform/ThreadRoom.h"

#include <cerrno>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

QString ThreadRoom::refusal(int threads)
{
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::vector<std::thread> started;
    QString refusal;
    try {
        while (int(started.size()) < threads)
            started.emplace_back([released] { released.wait(); });
    } catch (const std::system_error& error) {
        refusal = QStringLiteral("the threads this mode needs cannot be started (%1%2)")
                      .arg(QString::fromStdString(error.code().message()))
                      .arg(error.code().value() == EAGAIN
                               ? QStringLiteral(": the user's processes and threads are at their limit, ulimit -u")
                               : QString());
    }
    // Must come before the joins, which would otherwise wait forever.
    release.set_value();
    for (std::thread& thread : started)
        thread.join();
    return refusal;
}

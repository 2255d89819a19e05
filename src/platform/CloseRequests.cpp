/*
 * Turns wake-up bytes from the CloseSignals pipe into handler calls on the event loop.
 */
#include "platform/CloseRequests.h"

#include "platform/CloseSignals.h"

#include <unistd.h>

CloseRequests::CloseRequests(std::function<void()> handler)
{
    const int wake = CloseSignals::install();
    if (wake < 0)
        return;
    m_wake = std::make_unique<QSocketNotifier>(wake, QSocketNotifier::Read);
    QObject::connect(m_wake.get(), &QSocketNotifier::activated, [wake, handler = std::move(handler)] {
        char bytes[16];
        // Empties the non-blocking pipe, or the notifier would fire again for the same bytes.
        while (::read(wake, bytes, sizeof bytes) > 0) {
        }
        handler();
    });
}

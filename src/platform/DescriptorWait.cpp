/*
 * Waits with poll() on one descriptor, against a fixed deadline.
 */
#include "platform/DescriptorWait.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>

namespace DescriptorWait {

int until(int descriptor, short events, std::chrono::steady_clock::time_point deadline)
{
    using namespace std::chrono;
    for (;;) {
        // Rounded up, so 0.4 ms left waits 1 ms; never negative, which poll() would take as no
        // limit.
        const auto left_ms = std::max<long long>(ceil<milliseconds>(deadline - steady_clock::now()).count(), 0);
        pollfd ready { descriptor, events, 0 };
        const int count = ::poll(&ready, 1, int(left_ms));
        if (count >= 0 || errno != EINTR)
            return count;
    }
}

} // namespace DescriptorWait

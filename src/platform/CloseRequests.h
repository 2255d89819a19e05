#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

// The close requests CloseSignals takes (SIGTERM, SIGINT), delivered on the event loop.
class CloseRequests {
public:
    // From now on the handler runs on the event loop for each request. Where the requests
    // cannot be taken it never runs: they end the process by their default action.
    explicit CloseRequests(std::function<void()> handler);

private:
    std::unique_ptr<QSocketNotifier> m_wake;
};

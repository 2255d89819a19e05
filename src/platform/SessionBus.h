#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <optional>

// The session bus, asked before Qt starts: Qt's accessibility bridge connects to it when
// the show's window appears and waits without a limit on a bus that takes the connection
// and never answers (a bus daemon stopped, a socket nobody serves), and the show then
// answers no key.
namespace SessionBus {

constexpr std::chrono::seconds AnswerTimeout { 2 };

// The socket of the first unix: entry of a bus address, its %-escapes undone, an abstract
// one beginning with a NUL byte; empty for an address of no such entry (tcp:, disabled:).
QByteArray unixSocket(const QByteArray& address);
// Whether a bus on that socket answers the first step of the connection within timeout;
// nullopt when it cannot be asked (the socket refuses or is not there: libdbus says so at
// once itself).
std::optional<bool> answers(const QByteArray& socket, std::chrono::milliseconds timeout);
// Takes a session bus that does not answer out of the environment, so that Qt and libdbus
// give up on it at once; returns the line that says so, empty when nothing was taken.
QString dropSilent();

} // namespace SessionBus

// Work done in a child process of the test: where a disk can be mounted or the superuser's
// rights dropped without touching the machine or the test program.
#pragma once

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <cstring>
#include <functional>
#include <linux/capability.h>
#include <optional>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// The superuser (also of a user namespace) writes and reads where permissions forbid it;
// without these rights it is refused like anyone.
inline bool dropTheRightToIgnorePermissions(QString* why)
{
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] {};
    if (::syscall(SYS_capget, &header, data) != 0) {
        *why = QStringLiteral("capget: %1").arg(strerror(errno));
        return false;
    }
    for (const int right : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER })
        data[CAP_TO_INDEX(right)].effective &= ~CAP_TO_MASK(right);
    if (::syscall(SYS_capset, &header, data) != 0) {
        *why = QStringLiteral("capset: %1").arg(strerror(errno));
        return false;
    }
    return true;
}

// Runs the work in a child process and gives back the bytes it returned; nullopt when
// the child did not end normally.
inline std::optional<QByteArray> reportFromAChild(const std::function<QByteArray()>& work)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const QByteArray report = work();
        const bool sent = ::write(channel[1], report.constData(), report.size()) == report.size();
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray report;
    char chunk[4096];
    for (ssize_t got; (got = ::read(channel[0], chunk, sizeof chunk)) != 0;)
        if (got > 0)
            report.append(chunk, got);
        else if (errno != EINTR)
            break;
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return report;
}

#include "runtime/time/Trace.h"

#include <cerrno>
#include <cstring>

std::unique_ptr<Trace> Trace::open(const QByteArray& path, bool append, QString* error)
{
    // Closed on exec ("e"): a start anew of the program opens the trace again.
    std::FILE* file = std::fopen(path.constData(), append ? "ae" : "we");
    if (!file) {
        *error = QStringLiteral("cannot write the trace %1: %2")
                     .arg(QString::fromLocal8Bit(path), QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr;
    }
    // Line by line: the program may end at once, without running destructors.
    std::setvbuf(file, nullptr, _IOLBF, BUFSIZ);
    return std::unique_ptr<Trace>(new Trace(file));
}

Trace::~Trace()
{
    std::fclose(m_file);
}

void Trace::entry(int64_t ran_ms, int64_t due_ms, const char* name, int number)
{
    if (ran_ms > due_ms)
        std::fprintf(m_file, "%lld %s %d %lld\n", static_cast<long long>(ran_ms), name, number,
                     static_cast<long long>(due_ms));
    else
        std::fprintf(m_file, "%lld %s %d\n", static_cast<long long>(ran_ms), name, number);
}

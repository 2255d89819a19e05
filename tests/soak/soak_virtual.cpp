// A day of show under the virtual clock, run in the sanitizer build (AddressSanitizer
// with LeakSanitizer) and in the plain one: two shows side by side, one per earth option
// and platform family, each hour opening the world clock twice, stepping through the
// cities and letting the finale lead back to the opening cycle. Prints the resident
// memory after each simulated hour; fails when a show ends, reports an error, skips a
// phase or a transition, or (in the plain build) when the middle memory reading of the
// last quarter of the hours and of the first quarter differ by more than 2 MiB. Leaks are
// reported by LeakSanitizer when the program exits.
//
//   soak_virtual [HOURS]     (24 when not given)
#include "runtime/controls/Label.h"
#include "runtime/media/EffectLayer.h"
#include "show/TavoForm.h"
#include "support/ShowHarness.h"
#include "support/StageInput.h"

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <unistd.h>
#include <vector>

namespace {

constexpr int64_t Hour_ms = 60 * 60 * 1000;
constexpr int64_t Step_ms = 100;
constexpr int64_t MemoryDrift_kib = 2048;

int64_t residentMemory_kib()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

// One show and what the soak has seen of it.
struct SoakedShow {
    SoakedShow(const char* video, uint32_t family) : name(QStringLiteral("video=%1 family=%2").arg(video).arg(family))
    {
        show.platform.systemServices().id = family;
        show.platform.process().systemDir = CHRONIVEX_ASSETS_DIR "/";
        show.platform.desktop().screen_px = { 1024, 768 };
        show.program.settings().SaveSetting("Tavorin", "ScreenSaver", "Video", video);
        show.start("/S");
    }

    TavoForm& form() { return *show.forms.tavoForm; }

    // Queues an hour's keys: the clock twice, with arrows both ways; each finale runs a
    // minute after the last arrow and hands back to the opening cycle.
    void queueHour(int64_t hourStart_ms)
    {
        for (const int64_t segment_ms : { int64_t(5 * 60000), int64_t(35 * 60000) }) {
            const int64_t t = hourStart_ms + segment_ms;
            key(t, Qt::Key_C, "c");
            for (int i = 0; i < 23; ++i)
                key(t + 2000 + i * 500, Qt::Key_Right);
            for (int i = 0; i < 5; ++i)
                key(t + 20000 + i * 500, Qt::Key_Left);
        }
    }

    void key(int64_t time_ms, int qtKey, const QString& text = {})
    {
        show.scheduler.post(time_ms, [=, this] { StageInput::key(form(), qtKey, text); });
    }

    // Notes the phase and any transition running now.
    void observe()
    {
        if (form().stage().FXImage1->transitionRunning())
            effects.insert(form().stage().FXImage1->effectNumber());
        if (form().stage().FFMLabel->isVisible())
            clockSeen = true;
        if (form().finale().step() > 0)
            finaleSteps.insert(form().finale().step());
    }

    bool healthy() const { return !show.program.ended() && show.platform.process().runtimeErrors.isEmpty(); }

    QString name;
    ShowHarness show;
    std::set<int16_t> effects;
    std::set<int16_t> finaleSteps;
    bool clockSeen { false };
};

bool fail(const QString& why)
{
    std::fprintf(stderr, "soak: %s\n", qPrintable(why));
    return false;
}

bool soak(int hours)
{
    SoakedShow shows[] = { { "0", 1 }, { "1", 2 } };
    std::vector<int64_t> hourly_kib;
    std::printf("hour  rss_kib\n");
    for (int hour = 0; hour < hours; ++hour) {
        for (SoakedShow& s : shows)
            s.queueHour(hour * Hour_ms);
        for (int64_t t = hour * Hour_ms + Step_ms; t <= (hour + 1) * Hour_ms; t += Step_ms) {
            for (SoakedShow& s : shows) {
                s.show.scheduler.advanceTo(t);
                if (!s.healthy())
                    return fail(s.name + " ended or reported an error: "
                                + s.show.platform.process().runtimeErrors.join("; "));
                s.observe();
            }
            // Paint what the ticks changed, as the real event loop would.
            QCoreApplication::sendPostedEvents();
        }
        const int64_t rss_kib = residentMemory_kib();
        std::printf("%4d  %7lld\n", hour + 1, static_cast<long long>(rss_kib));
        std::fflush(stdout);
        hourly_kib.push_back(rss_kib);
    }
    for (SoakedShow& s : shows) {
        QStringList effects;
        for (int16_t e : s.effects)
            effects << QString::number(e);
        std::printf("%s: transitions %s, finale steps %zu\n", qPrintable(s.name), qPrintable(effects.join(' ')),
                    s.finaleSteps.size());
        // The opening cycle's four named effects and its crossfades.
        for (int16_t e : { 24, 64, 39, 68 })
            if (!s.effects.count(e))
                return fail(s.name + QStringLiteral(" never played transition %1").arg(e));
        if (!s.clockSeen || s.finaleSteps.size() < 5)
            return fail(s.name + " skipped the world clock or a finale step");
    }
    if (hourly_kib.size() < 2)
        return true;
    // The allocator hands pages back and takes them again, so a single hour's reading
    // dips by up to a MiB and a half, and the readings of several hours together may sit
    // a MiB higher for a while; a leak lifts the readings for good. The middle reading of
    // the last quarter of the hours against that of the first.
    const auto quarter = std::max<size_t>(1, hourly_kib.size() / 4);
    const auto middle = [quarter](std::vector<int64_t> readings) {
        std::nth_element(readings.begin(), readings.begin() + quarter / 2, readings.end());
        return readings[quarter / 2];
    };
    const int64_t early_kib = middle({ hourly_kib.begin(), hourly_kib.begin() + quarter });
    const int64_t late_kib = middle({ hourly_kib.end() - quarter, hourly_kib.end() });
    const int64_t drift_kib = late_kib - early_kib;
#if defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer the resident memory holds its quarantine of freed blocks and
    // its allocator's own growth, which creep by about 100 KiB an hour with no memory of
    // the show's behind them: leaks are LeakSanitizer's to report there, and the plain
    // build judges the drift.
    std::printf("resident memory moved %lld KiB after the first hours (not judged under AddressSanitizer)\n",
                static_cast<long long>(drift_kib));
#else
    if (std::llabs(drift_kib) > MemoryDrift_kib)
        return fail(QStringLiteral("resident memory moved %1 KiB after the first hours").arg(drift_kib));
#endif
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int hours = argc > 1 ? std::atoi(argv[1]) : 24;
    return soak(hours) ? 0 : 1;
}

#include "daemon/HackSwitches.h"

#include "daemon/WindowId.h"
#include "runtime/program/VideoSetting.h"

#include <QStringList>

namespace {

// One declaration per switch: its name without hyphens, whether a window id follows, and
// what it sets. packaging/chronivex.xml offers the same switches (a unit test holds the
// two together); -video and -still stand for the stored option (VideoSetting) for this run
// only.
struct Switch {
    const char* name;
    bool takesWindowId;
    void (*apply)(HackSwitches&, const QString& value);
};

constexpr const char* Fill = "fill";

const Switch Switches[] = {
    { "root", false, [](HackSwitches& s, const QString&) { s.root = true; } },
    { "window-id", true, [](HackSwitches& s, const QString& value) { s.windowId = value; } },
    { VideoSetting::VideoSwitch, false, [](HackSwitches& s, const QString&) { s.video = VideoSetting::VideoText; } },
    { VideoSetting::StillSwitch, false, [](HackSwitches& s, const QString&) { s.video = VideoSetting::StillText; } },
    { "tour", false, [](HackSwitches& s, const QString&) { s.tour = true; } },
    { "no-tour", false, [](HackSwitches& s, const QString&) { s.tour = false; } },
    { Fill, false, [](HackSwitches& s, const QString&) { s.fill = true; } },
};

// The switch a word names: "-name" or "--name".
const Switch* find(const QString& word)
{
    const QString name = word.startsWith("--") ? word.mid(2) : word.startsWith('-') ? word.mid(1) : QString();
    for (const Switch& candidate : Switches)
        if (!name.isEmpty() && name == QLatin1String(candidate.name))
            return &candidate;
    return nullptr;
}

} // namespace

bool HackSwitches::isFill(const QString& word)
{
    const Switch* known = find(word);
    return known && QLatin1String(known->name) == QLatin1String(Fill);
}

std::optional<HackSwitches> HackSwitches::parse(const QString& argumentText, QString* error, QString* unknown)
{
    error->clear();
    const QStringList words = argumentText.split(' ', Qt::SkipEmptyParts);
    // A blank before the first argument keeps it a mode switch, as " /s" is.
    if (words.isEmpty() || argumentText.startsWith(' ') || !find(words.first()))
        return std::nullopt;

    HackSwitches switches;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const Switch* known = find(words[i]);
        if (!known) {
            *error = QStringLiteral("unknown switch \"%1\"").arg(words[i]);
            if (unknown)
                *unknown = words[i];
            return std::nullopt;
        }
        QString value;
        if (known->takesWindowId) {
            if (i + 1 >= words.size()) {
                *error = QStringLiteral("%1 needs a value").arg(words[i]);
                return std::nullopt;
            }
            value = words[++i];
            if (WindowId::parse(value) == 0) {
                *error = QStringLiteral("%1: \"%2\" is not a window id (0x... or decimal)").arg(words[i - 1], value);
                return std::nullopt;
            }
        }
        known->apply(switches, value);
    }
    return switches;
}

/*
 * Turns the argument list of the snapshot tool into a SnapOptions, stopping at the first mistake
 * with a message in *error. parse() walks the list once and takes a value along with each option
 * except --tour; times go through milliseconds(), and key entries through keyPress(), which asks
 * typedText() for the character. After the walk it checks the required options and puts the frame
 * times in order, which the rendering loop relies on. *error is written only on failure, so
 * callers look at the returned optional first.
 */
#include "SnapOptions.h"

#include <QKeySequence>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Screens larger than this are a typing error, not a display.
constexpr int MaxScreenSide_px = 16384;
// A day of show time is far beyond every scene; larger values are typing errors.
constexpr double MaxSeconds = 86400;

// Rounds to the nearest whole millisecond: "0.25" gives 250 and "2.0004" gives 2000. Both ends of
// the range, 0 and MaxSeconds, are accepted.
std::optional<int64_t> milliseconds(const QString& text)
{
    bool ok = false;
    const double seconds = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds < 0 || seconds > MaxSeconds)
        return std::nullopt;
    return std::llround(seconds * 1000);
}

// The character a key types without modifiers other than Shift: letters in lower case
// unless shifted, Space, Enter and Escape as their control characters.
QString typedText(QKeyCombination combination)
{
    const int key = combination.key();
    const bool shifted = combination.keyboardModifiers().testFlag(Qt::ShiftModifier);
    // With Ctrl, Alt or Meta held the key counts as a command and types nothing. The keypad flag
    // is let through, so "Num+3" still types "3".
    if (combination.keyboardModifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return {};
    // Qt numbers the letter keys by their capital letters, so the unshifted case has to be
    // lowered: "C" types "c", "Shift+C" types "C".
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return shifted ? QString(QChar(key)) : QString(QChar(key)).toLower();
    // In this range Qt's key codes equal the ASCII codes. The letters were dealt with above and
    // must stay there, or they would come out as capitals here.
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return QString(QChar(key));
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    // Arrow and function keys, among others, type no character; the receiver has only the key code
    // to go by.
    default:
        return {};
    }
}

// Reads one entry such as "2.5:Left", which becomes 2500 ms, the Left key and an empty text.
std::optional<SnapOptions::KeyPress> keyPress(const QString& entry, QString* error)
{
    // Only the first colon separates, so the key name may itself be a colon.
    const qsizetype colon = entry.indexOf(':');
    const auto time_ms = milliseconds(entry.left(colon));
    // Without a colon, left(-1) returns the whole entry, so a bare "5" still parses as a time; the
    // test for the colon is what rejects it.
    if (colon < 0 || !time_ms) {
        *error = QStringLiteral("--keys: \"%1\" is not SECONDS:KEY").arg(entry);
        return std::nullopt;
    }
    const QString name = entry.mid(colon + 1).trimmed();
    const QKeySequence sequence = QKeySequence::fromString(name, QKeySequence::PortableText);
    // Exactly one key combination is accepted, since a KeyPress holds just one.
    if (name.isEmpty() || sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) {
        *error = QStringLiteral("--keys: \"%1\" is not a Qt key name (C, Left, Escape, Space, Num+3, ...)").arg(name);
        return std::nullopt;
    }
    return SnapOptions::KeyPress { *time_ms, sequence[0], typedText(sequence[0]) };
}

} // namespace

const char* SnapOptions::usage()
{
    return "usage: chronivex-snap [--screen WxH] [--video 0|1] [--keys \"SECONDS:KEY,...\"] [--tour] "
           "[--start YYYY-MM-DDTHH:MM] [--trace FILE] --at SECONDS[,SECONDS...] --out DIR";
}

std::optional<SnapOptions> SnapOptions::parse(const QStringList& arguments, QString* error)
{
    SnapOptions options;
    std::set<QString> seen;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& name = arguments[i];
        // Handled ahead of the value and repeat checks: the flag takes no value, and giving it
        // twice changes nothing.
        if (name == "--tour") {
            // The show plays by itself, as in a screen-saver daemon's window.
            options.tour = true;
            continue;
        }
        static const QStringList known { "--screen", "--video", "--keys", "--start", "--trace", "--at", "--out" };
        if (!known.contains(name)) {
            *error = QStringLiteral("unknown argument \"%1\"").arg(name);
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            *error = QStringLiteral("%1 needs a value").arg(name);
            return std::nullopt;
        }
        // insert() reports false for a name already present. A second --at or --keys is therefore
        // refused rather than added to the first list.
        if (!seen.insert(name).second) {
            *error = QStringLiteral("%1 is given twice").arg(name);
            return std::nullopt;
        }
        // Advances the loop index as well, so the value isn't read as an option name in the next
        // round.
        const QString& value = arguments[++i];

        if (name == "--screen") {
            const auto match = QRegularExpression("^(\\d{1,5})x(\\d{1,5})$").match(value);
            // Five digits at most fit an int without overflow. When nothing matched, the captures
            // are empty and both sides become 0, which the check below rejects.
            const int width = match.captured(1).toInt();
            const int height = match.captured(2).toInt();
            if (!match.hasMatch() || width < 1 || height < 1 || width > MaxScreenSide_px
                || height > MaxScreenSide_px) {
                *error = QStringLiteral("--screen: \"%1\" is not WxH with sides 1 to %2").arg(value).arg(MaxScreenSide_px);
                return std::nullopt;
            }
            options.screen_px = QSize(width, height);
        } else if (name == "--video") {
            if (value != "0" && value != "1") {
                *error = QStringLiteral("--video: \"%1\" is not 0 or 1").arg(value);
                return std::nullopt;
            }
            options.video = value;
        } else if (name == "--keys") {
            // Empty parts are skipped, so a trailing comma does no harm; --at, in contrast,
            // rejects them.
            for (const QString& entry : value.split(',', Qt::SkipEmptyParts)) {
                auto press = keyPress(entry, error);
                if (!press)
                    return std::nullopt;
                options.keys.push_back(*press);
            }
        } else if (name == "--start") {
            options.start = QDateTime::fromString(value, "yyyy-MM-dd'T'HH:mm");
            if (!options.start.isValid()) {
                *error = QStringLiteral("--start: \"%1\" is not YYYY-MM-DDTHH:MM").arg(value);
                return std::nullopt;
            }
        } else if (name == "--at") {
            for (const QString& entry : value.split(',')) {
                const auto time_ms = milliseconds(entry);
                if (!time_ms) {
                    *error = QStringLiteral("--at: \"%1\" is not a number of seconds from 0 to %2")
                                 .arg(entry)
                                 .arg(MaxSeconds);
                    return std::nullopt;
                }
                options.frames_ms.push_back(*time_ms);
            }
        } else if (name == "--trace") {
            options.tracePath = value;
        } else {
            options.outDir = value;
        }
    }
    // Checked after the loop because the options may come in any order.
    if (options.frames_ms.empty() || options.outDir.isEmpty()) {
        *error = QStringLiteral("--at and --out are required");
        return std::nullopt;
    }
    // unique() removes only neighbouring repeats, so the sort has to come first: "2,0.5,2" ends as
    // 500, 2000.
    std::sort(options.frames_ms.begin(), options.frames_ms.end());
    options.frames_ms.erase(std::unique(options.frames_ms.begin(), options.frames_ms.end()), options.frames_ms.end());
    return options;
}

#include "runtime/files/IniText.h"

#include <algorithm>
#include <functional>

namespace IniText {

namespace {

struct Line {
    QByteArrayView content;
    // "\n", "\r\n", "\r", or nothing on a last line without one.
    QByteArrayView ending;
};

// Many editors start a UTF-8 file with a byte-order mark. It belongs to the file, not to
// its first line: lines are read after it and a rewrite keeps it in front.
QByteArrayView byteOrderMark(QByteArrayView file)
{
    return file.startsWith("\xEF\xBB\xBF") ? file.first(3) : QByteArrayView();
}

// Calls the visitor with every line of the file after its byte-order mark, in order.
void forEachLine(QByteArrayView file, const std::function<void(const Line&)>& visit)
{
    qsizetype start = byteOrderMark(file).size();
    while (start < file.size()) {
        qsizetype end = start;
        while (end < file.size() && file[end] != '\n' && file[end] != '\r')
            ++end;
        qsizetype next = end;
        if (next < file.size())
            next += file[next] == '\r' && next + 1 < file.size() && file[next + 1] == '\n' ? 2 : 1;
        visit({ file.sliced(start, end - start), file.sliced(end, next - end) });
        start = next;
    }
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Section and key names match in any case, as INI readers match them. Only ASCII letters
// fold: other bytes are parts of characters in an encoding the file does not name.
bool sameName(QByteArrayView written, QByteArrayView asked)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return written.size() == asked.size()
        && std::equal(written.begin(), written.end(), asked.begin(),
                      [&](char a, char b) { return lower(a) == lower(b); });
}

QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

enum class Kind { Blank, Comment, Header, Entry, Unreadable };

struct ParsedLine {
    Kind kind;
    // The section's name for a header, the key for an entry.
    QByteArrayView name;
    // An entry's text after the "=", as it stands.
    QByteArrayView rawValue;
};

ParsedLine parse(QByteArrayView content)
{
    const QByteArrayView text = trimmed(content);
    if (text.isEmpty())
        return { Kind::Blank, {}, {} };
    if (text.front() == ';' || text.front() == '#')
        return { Kind::Comment, {}, {} };
    if (text.front() == '[') {
        const qsizetype close = text.indexOf(']');
        if (close < 0)
            return { Kind::Unreadable, {}, {} };
        return { Kind::Header, trimmed(text.sliced(1, close - 1)), {} };
    }
    const qsizetype equals = text.indexOf('=');
    if (equals < 0)
        return { Kind::Unreadable, {}, {} };
    return { Kind::Entry, trimmed(text.first(equals)), text.sliced(equals + 1) };
}

QByteArray unquoted(QByteArrayView rawValue)
{
    QByteArray text;
    // Blanks count only when quoted or between other characters.
    qsizetype kept = 0;
    bool quoted = false;
    for (const char c : rawValue) {
        if (c == '"') {
            quoted = !quoted;
            kept = text.size();
            continue;
        }
        if (!quoted && c == ';')
            break;
        if (!quoted && isBlank(c) && text.isEmpty())
            continue;
        text += c;
        if (quoted || !isBlank(c))
            kept = text.size();
    }
    text.truncate(kept);
    return text;
}

QByteArray entry(QByteArrayView key, QByteArrayView text)
{
    const bool needsQuotes = !text.isEmpty()
        && (isBlank(text.front()) || isBlank(text.back()) || text.contains(';'));
    return key.toByteArray() + '=' + (needsQuotes ? '"' + text.toByteArray() + '"' : text.toByteArray());
}

} // namespace

std::optional<QByteArray> value(QByteArrayView file, QByteArrayView section, QByteArrayView key)
{
    std::optional<QByteArray> found;
    bool inSection = false;
    forEachLine(file, [&](const Line& line) {
        const ParsedLine parsed = parse(line.content);
        if (parsed.kind == Kind::Header)
            inSection = sameName(parsed.name, section);
        else if (parsed.kind == Kind::Entry && inSection && sameName(parsed.name, key))
            found = unquoted(parsed.rawValue);
    });
    return found;
}

QByteArray withValue(QByteArrayView file, QByteArrayView section, QByteArrayView key, QByteArrayView text)
{
    QByteArray result = byteOrderMark(file).toByteArray();
    result.reserve(file.size() + key.size() + text.size() + section.size() + 8);
    bool inSection = false;
    bool written = false;
    // Where an entry goes when the section has none: after its first header.
    std::optional<qsizetype> afterHeader;
    QByteArray headerEnding;
    forEachLine(file, [&](const Line& line) {
        const ParsedLine parsed = parse(line.content);
        if (parsed.kind == Kind::Header)
            inSection = sameName(parsed.name, section);
        if (parsed.kind == Kind::Entry && inSection && sameName(parsed.name, key)) {
            // The key as the user spelled it.
            result += entry(parsed.name, text);
            written = true;
        } else {
            result += line.content;
        }
        if (parsed.kind == Kind::Header && inSection && !afterHeader) {
            headerEnding = line.ending.isEmpty() ? QByteArray("\n") : line.ending.toByteArray();
            result += headerEnding;
            afterHeader = result.size();
            return;
        }
        result += line.ending;
    });
    if (written)
        return result;
    if (afterHeader) {
        const QByteArray added = entry(key, text) + headerEnding;
        return result.insert(*afterHeader, added);
    }
    if (result.size() > byteOrderMark(file).size() && !result.endsWith('\n') && !result.endsWith('\r'))
        result += '\n';
    return result + '[' + section.toByteArray() + "]\n" + entry(key, text) + '\n';
}

bool hasUnreadableLines(QByteArrayView file)
{
    bool unreadable = false;
    forEachLine(file, [&](const Line& line) { unreadable = unreadable || parse(line.content).kind == Kind::Unreadable; });
    return unreadable;
}

} // namespace IniText

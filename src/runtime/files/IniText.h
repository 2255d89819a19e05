#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

// The lines of a settings file in the INI format Qt's settings classes write:
// "[Section]" headers, "key=value" entries, comments that start with ";" or "#". Only
// the one key asked for is read or changed; every other byte stays as it is, so
// comments, foreign encodings and lines nobody understands survive a change. Lines end
// with "\n", "\r\n" or "\r". A UTF-8 byte-order mark in front of the first line is read
// past and kept. Section and key names match without regard to the case of ASCII letters;
// a changed entry keeps the key's spelling.
namespace IniText {

// The text of the key's last entry in the section: after the first "=", without the
// blanks around it, without a comment that starts with ";" and without double quotes
// (whatever stands between them is kept as it is). nullopt when the key is not there.
std::optional<QByteArray> value(QByteArrayView file, QByteArrayView section, QByteArrayView key);

// The file with the key's entries in the section set to the text, quoted when it has
// blanks at either end or a ";". Without an entry one is added under the section's first
// header, and without a header the section is added at the end.
QByteArray withValue(QByteArrayView file, QByteArrayView section, QByteArrayView key, QByteArrayView text);

// True when a line is neither blank, a comment, a "[Section]" header nor "key=value".
bool hasUnreadableLines(QByteArrayView file);

} // namespace IniText

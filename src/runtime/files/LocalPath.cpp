#include "runtime/files/LocalPath.h"

#include <cstdlib>
#include <unistd.h>

namespace LocalPath {

namespace {

// A byte that is no part of a UTF-8 character stands for itself as a lone low surrogate.
constexpr char16_t EscapedByte = 0xDC00;

bool isContinuation(uchar byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 character at the start of the bytes, 0 when there
// is none: no overlong forms, no surrogates, nothing beyond U+10FFFF.
qsizetype characterLength(QByteArrayView bytes, char32_t* codePoint)
{
    const uchar lead = uchar(bytes[0]);
    qsizetype length = 0;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        smallest = 0x80;
        *codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        smallest = 0x800;
        *codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        smallest = 0x10000;
        *codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        if (!isContinuation(uchar(bytes[i])))
            return 0;
        *codePoint = (*codePoint << 6) | (uchar(bytes[i]) & 0x3F);
    }
    const bool surrogate = *codePoint >= 0xD800 && *codePoint <= 0xDFFF;
    // The lead byte alone does not rule out every bad form: E0 80 AF decodes to 0x2F, below 0x800,
    // and ED A0 80 to the surrogate 0xD800, so both give 0.
    return *codePoint < smallest || surrogate || *codePoint > 0x10FFFF ? 0 : length;
}

} // namespace

QString fromBytes(QByteArrayView bytes)
{
    QString path;
    path.reserve(bytes.size());
    while (!bytes.isEmpty()) {
        const uchar byte = uchar(bytes[0]);
        char32_t codePoint = byte;
        const qsizetype length = byte < 0x80 ? 1 : characterLength(bytes, &codePoint);
        if (length == 0) {
            // A Latin-1 E9 followed by "a" becomes U+DCE9. Only that one byte is used up, so the
            // "a" is still read as itself.
            path += QChar(char16_t(EscapedByte + byte));
            bytes = bytes.sliced(1);
            continue;
        }
        path += QString::fromUcs4(&codePoint, 1);
        bytes = bytes.sliced(length);
    }
    return path;
}

QByteArray toBytes(QStringView path)
{
    QByteArray bytes;
    bytes.reserve(path.size());
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path[i].unicode();
        const bool pair = QChar::isHighSurrogate(unit) && i + 1 < path.size() && path[i + 1].isLowSurrogate();
        if (!pair && unit >= EscapedByte + 0x80 && unit <= EscapedByte + 0xFF) {
            bytes += char(unit - EscapedByte);
            continue;
        }
        const qsizetype length = pair ? 2 : 1;
        bytes += path.sliced(i, length).toUtf8();
        // Steps over the pair's low half: U+1F480 is D83D DC80, and its DC80 would otherwise be
        // taken for the escaped byte 80.
        i += length - 1;
    }
    return bytes;
}

QByteArray toAbsoluteBytes(QStringView path)
{
    const QByteArray bytes = toBytes(path);
    if (bytes.startsWith('/'))
        return bytes;
    // Given no buffer, getcwd() allocates one, which has to be freed here.
    char* current = ::getcwd(nullptr, 0);
    const QByteArray absolute = QByteArray(current ? current : "") + '/' + bytes;
    std::free(current);
    return absolute;
}

QString fromEnvironment(const char* name)
{
    return fromBytes(qgetenv(name));
}

QString programFile()
{
    // Qt's applicationFilePath() reads the same link as UTF-8 and loses any other byte.
    QByteArray path(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", path.data(), size_t(path.size()));
        if (length < 0)
            return {};
        if (length < path.size()) {
            path.truncate(length);
            return fromBytes(path);
        }
        path.resize(path.size() * 2);
    }
}

QString programFolder()
{
    const QString file = programFile();
    return file.left(file.lastIndexOf('/'));
}

} // namespace LocalPath

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// File names as the system gives them: bytes, most often UTF-8, but any bytes but "/" and
// NUL (a folder named in Latin-1, say). Qt reads every name as UTF-8 and puts U+FFFD for
// each byte that is no part of one, which names another folder when the text goes back to
// the system. Here such a byte becomes a character of its own (U+DC80 to U+DCFF, which no
// UTF-8 text holds) that toBytes() turns back into the very byte: every name read through
// fromBytes() reaches the file it named. Such a name must reach the system through
// toBytes(), never through Qt's file classes. NOTE: QDir::cleanPath() keeps such a name;
// QFileInfo, QDir::absolutePath() and the like do not.
namespace LocalPath {

QString fromBytes(QByteArrayView bytes);
QByteArray toBytes(QStringView path);
// The bytes of the path, made absolute against the current folder when it is relative.
QByteArray toAbsoluteBytes(QStringView path);

// An environment variable's value as a path.
QString fromEnvironment(const char* name);

// The running executable and its folder, empty when the system does not say.
QString programFile();
QString programFolder();

} // namespace LocalPath

#pragma once

#include <QByteArray>
#include <QString>

// QT_SCALE_FACTOR as the desktop sets it, checked before Qt reads it. Qt takes any number,
// and the program cannot be drawn at all of them: at 0 its sums overflow ("Run-time error
// '6': Overflow"), and below 1 Qt leaves bands of the stage black (at 0.9 a band, at 0.5
// all of it; the show shrinks the stage itself where it must, in a daemon's small window).
// Not a number (Qt ignores it without a word) or infinite, it is no factor either.
namespace QtScaleFactor {

// True for a factor the program draws at: a finite number of 1 or more, read as Qt reads it.
bool usable(const QByteArray& value);
// Takes an unusable QT_SCALE_FACTOR out of the environment, so that the program runs at 1
// and a start anew sees none; returns the line that says so, empty when nothing was taken.
QString dropUnusable();

} // namespace QtScaleFactor

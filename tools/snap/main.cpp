// chronivex-snap: renders the show headless under the virtual clock and writes PNG frames.
#include "SnapOptions.h"
#include "SnapRun.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    // No display is needed; a caller may still choose another platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString error;
    const auto options = SnapOptions::parse(arguments, &error);
    if (!options) {
        std::fprintf(stderr, "chronivex-snap: %s\n%s\n", qPrintable(error), SnapOptions::usage());
        return 2;
    }

    QApplication application(argc, argv);
    return runSnap(*options);
}

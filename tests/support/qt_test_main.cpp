// Test entry point: one offscreen QApplication for the whole test program, so forms and
// layers can be created without a display.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // A test may give the offscreen platform its screens (offscreen:configfile=...).
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

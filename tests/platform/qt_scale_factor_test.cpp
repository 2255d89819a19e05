// QT_SCALE_FACTOR values the program draws at, and what it does with the others.
#include "platform/QtScaleFactor.h"

#include <gtest/gtest.h>

namespace {

struct Factor {
    const char* value;
    bool usable;
};

void PrintTo(const Factor& row, std::ostream* out)
{
    *out << '"' << row.value << '"';
}

class QtScaleFactorValue : public ::testing::TestWithParam<Factor> {};

TEST_P(QtScaleFactorValue, IsKeptOnlyWhenTheProgramDrawsAtIt)
{
    EXPECT_EQ(QtScaleFactor::usable(GetParam().value), GetParam().usable);

    qputenv("QT_SCALE_FACTOR", GetParam().value);
    const QString note = QtScaleFactor::dropUnusable();
    if (GetParam().usable) {
        EXPECT_TRUE(note.isEmpty()) << note.toStdString();
        EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), GetParam().value);
    } else {
        EXPECT_EQ(note, QStringLiteral("QT_SCALE_FACTOR=\"%1\" is ignored: the program draws at a factor of 1 or more")
                            .arg(GetParam().value));
        EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
    }
    qunsetenv("QT_SCALE_FACTOR");
}

INSTANTIATE_TEST_SUITE_P(
    Values, QtScaleFactorValue,
    ::testing::Values(
        // HiDPI desktops, and what a daemon's large window sets.
        Factor { "1", true }, Factor { "1.25", true }, Factor { "2", true }, Factor { "7.2", true },
        Factor { "100", true }, Factor { " 2 ", true }, Factor { "1e1", true },
        // The sums overflow, or Qt leaves the stage black in part or whole.
        Factor { "0", false }, Factor { "-1", false }, Factor { "0.01", false }, Factor { "0.5", false },
        Factor { "0.99", false }, Factor { "-0", false },
        // No number, or none that is finite.
        Factor { "abc", false }, Factor { "2x", false }, Factor { "1,5", false }, Factor { "nan", false },
        Factor { "inf", false }, Factor { "1e400", false }));

TEST(QtScaleFactor, NoneSetOrSetEmptyIsLeftAsItIs)
{
    qunsetenv("QT_SCALE_FACTOR");
    EXPECT_TRUE(QtScaleFactor::dropUnusable().isEmpty());
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
    qputenv("QT_SCALE_FACTOR", "");
    EXPECT_TRUE(QtScaleFactor::dropUnusable().isEmpty());
    EXPECT_TRUE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
    qunsetenv("QT_SCALE_FACTOR");
}

} // namespace

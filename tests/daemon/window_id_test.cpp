// The window ids a daemon or its settings program writes: C's hexadecimal or decimal, the
// whole text one number; anything else, 0 and ids beyond 32 bits name no window.
#include "daemon/WindowId.h"

#include <gtest/gtest.h>

namespace {

struct Id {
    const char* text;
    int64_t window;
};

void PrintTo(const Id& row, std::ostream* out)
{
    *out << '"' << row.text << '"';
}

class WindowIdParse : public ::testing::TestWithParam<Id> {};

TEST_P(WindowIdParse, ReadsTheIdOrNone)
{
    EXPECT_EQ(WindowId::parse(GetParam().text), GetParam().window);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WindowIdParse,
    ::testing::Values(Id { "0x1a00007", 0x1a00007 }, Id { "0X1A00007", 0x1a00007 }, Id { "27262983", 27262983 },
                      Id { "0x00200001", 0x200001 }, Id { "0002097153", 2097153 },
                      // Blanks around the id, as a shell's variable may carry them.
                      Id { " 0x1a00007 ", 0x1a00007 }, Id { "\t27262983\n", 27262983 },
                      // The largest X id, and one beyond it.
                      Id { "0xffffffff", 0xffffffff }, Id { "4294967295", 4294967295 },
                      Id { "0x100000000", 0 }, Id { "4294967296", 0 },
                      // No window.
                      Id { "", 0 }, Id { "0", 0 }, Id { "0x0", 0 }, Id { "0x", 0 }, Id { "-5", 0 },
                      Id { "1.5", 0 }, Id { "junk", 0 },
                      // A number with more after it, or before it: the whole text must be one.
                      Id { "0x200001zz", 0 }, Id { "2097153abc", 0 }, Id { "+2097153", 0 }, Id { "0x+200001", 0 },
                      Id { "0x 200001", 0 }, Id { "2097 153", 0 }, Id { "0x200001\n0x400001", 0 },
                      Id { "0x-1", 0 }, Id { "1e6", 0 }, Id { "0x0x200001", 0 },
                      // The program's own number rule is not the daemon's.
                      Id { "&H1A00007", 0 }, Id { "&O10", 0 }, Id { "0b101", 0 },
                      // Digits beyond 64 bits.
                      Id { "0x1000000000000000000200001", 0 }, Id { "99999999999999999999999", 0 }));

} // namespace

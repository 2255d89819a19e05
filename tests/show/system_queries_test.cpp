/*
 * Checks the text SystemQueries makes of registry values and the platform id it stores, using fake
 * system services in place of the real ones. The registry tests fill the fake's map under a root
 * and subkey, or leave it empty, call ReadRegValue and look at both the text and the key handling.
 * A key that was opened must be closed exactly once, even when the result is empty, and one that
 * was not opened must not be closed.
 */
#include "fakes/FakeSystemServices.h"
#include "runtime/program/Module1.h"
#include "show/SystemQueries.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Roots are passed as signed 32-bit numbers, so this one is negative.
constexpr int32_t CurrentUser = int32_t(0x80000001u);
const QString Desktop = "Control Panel\\Desktop";
const QString Name = "ScreenSaveUsePassword";

// Records every close, so a close of a key never opened shows.
struct ClosingServices : FakeSystemServices {
    std::vector<int64_t> closed;
    void closeRegistryKey(int64_t key) override
    {
        closed.push_back(key);
        FakeSystemServices::closeRegistryKey(key);
    }
};

// Lowest byte first, as the registry stores a 4-byte number: 1234 is 0x4D2 and becomes D2 04 00
// 00.
QByteArray dword(uint32_t value)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
    return bytes;
}

struct ValueCase {
    const char* what;
    uint32_t type;
    QByteArray data;
    QString expected;
};

TEST(ReadRegValue, TurnsEachValueIntoText)
{
    // Numbers are padded to three digits and pass through single precision, whose 24-bit
    // significand cannot hold 16777217, so it becomes 16777216. Other types lose their last byte,
    // normally the terminating zero; QByteArray("1", 2) takes in the literal's own.
    const ValueCase cases[] = {
        { "4-byte 1", 4, dword(1), "001" },
        { "4-byte 0", 4, dword(0), "000" },
        { "4-byte 42", 4, dword(42), "042" },
        { "4-byte 999", 4, dword(999), "999" },
        { "4-byte 1000", 4, dword(1000), "1000" },
        { "4-byte 1234", 4, dword(1234), "1234" },
        { "4-byte 16777215, exact in single precision", 4, dword(16777215), "16777215" },
        { "4-byte 16777217 rounds to single precision", 4, dword(16777217), "16777216" },
        { "4-byte 0x7F000003 rounds to single precision", 4, dword(0x7F000003), "2130706432" },
        { "text 1", 1, QByteArray("1", 2), "1" },
        { "empty text", 1, QByteArray(1, '\0'), "" },
        { "text with bytes above 127", 1, QByteArray("\xE4\xFC", 3), QString::fromUtf8("äü") },
        { "255-byte text", 1, QByteArray(254, 'x') + '\0', QString(254, 'x') },
        { "300 bytes", 1, QByteArray(299, 'x') + '\0', "" },
        { "data length 0, text", 1, QByteArray(), "" },
        { "data length 0, 4-byte", 4, QByteArray(), "" },
        { "binary loses its last byte", 3, QByteArray("\x01\x02\x03", 3), QString::fromLatin1("\x01\x02") },
        { "expandable text", 2, QByteArray("%P%", 4), "%P%" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClosingServices services;
        services.registry[FakeSystemServices::registryPath(CurrentUser, Desktop)][Name] = { c.type, c.data };
        EXPECT_EQ(SystemQueries::ReadRegValue(services, CurrentUser, Desktop, Name), c.expected);
        // Holds for the cases with empty results too, such as the 300 bytes.
        ASSERT_EQ(services.closed.size(), 1u);
        EXPECT_TRUE(services.openKeys.empty());
    }
}

TEST(ReadRegValue, MissingValueClosesTheOpenedKey)
{
    ClosingServices services;
    // The subkey exists but holds another value, so the open succeeds and only the query fails.
    services.registry[FakeSystemServices::registryPath(CurrentUser, Desktop)]["Other"] = { 4, dword(1) };
    EXPECT_EQ(SystemQueries::ReadRegValue(services, CurrentUser, Desktop, Name), "");
    EXPECT_EQ(services.registryOpens, 1);
    EXPECT_EQ(services.closed.size(), 1u);
    EXPECT_TRUE(services.openKeys.empty());
}

TEST(ReadRegValue, MissingSubKeyClosesNothing)
{
    ClosingServices services;
    EXPECT_EQ(SystemQueries::ReadRegValue(services, CurrentUser, Desktop, Name), "");
    // The failed open still counts as an attempt.
    EXPECT_EQ(services.registryOpens, 1);
    EXPECT_TRUE(services.closed.empty());
}

TEST(ReadRegValue, OnlyThePredefinedRootsReachTheRegistry)
{
    struct RootCase {
        uint32_t root;
        bool read;
    };
    // Both ends of the accepted range and their neighbours: 0x7FFFFFFF lies just below it,
    // 0x80000007 just above the last root tested.
    const RootCase cases[] = {
        { 0x80000000u, true }, { 0x80000006u, true }, { 0x80000007u, false },
        { 5, false }, { 0, false }, { 0x7FFFFFFFu, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        const int32_t root = int32_t(c.root);
        ClosingServices services;
        // The value is present even under refused roots, so an empty result there comes from the
        // root check.
        services.registry[FakeSystemServices::registryPath(root, Desktop)][Name] = { 4, dword(1) };
        EXPECT_EQ(SystemQueries::ReadRegValue(services, root, Desktop, Name), c.read ? "001" : "");
        EXPECT_EQ(services.registryOpens, c.read ? 1 : 0);
        EXPECT_EQ(services.closed.size(), c.read ? 1u : 0u);
    }
}

TEST(QueryOsVersion, StoresThePlatformId)
{
    for (const uint32_t id : { 1u, 2u }) {
        FakeSystemServices services;
        services.id = id;
        Module1 globals;
        SystemQueries::QueryOsVersion(services, globals);
        EXPECT_EQ(globals.OsPlatform, id);
    }
}

} // namespace

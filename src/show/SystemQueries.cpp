#include "show/SystemQueries.h"

#include "runtime/program/Conversions.h"
#include "runtime/program/Module1.h"
#include "runtime/program/SystemServices.h"

#include <QByteArray>

namespace SystemQueries {

namespace {

constexpr int32_t LastPredefinedRoot = int32_t(0x80000006u);
constexpr uint32_t KeyRead = 0x20019;
constexpr uint32_t DataBuffer_bytes = 255;
constexpr uint32_t TypeDword = 4;

// The decimal digits of a 4-byte number, least significant byte first. The top byte is
// added in floating point and the sum kept in single precision, so numbers above
// 16777215 come out rounded as the system's own reading gives them.
QString dwordText(const QByteArray& bytes)
{
    const auto byte = [&](int i) { return int32_t(uint8_t(bytes[i])); };
    const int32_t low = byte(0) + 256 * byte(1) + 65536 * byte(2);
    const float sum = float(low + 16777216.0 * byte(3));
    return Conversions::Format(sum, u"000");
}

// The text of a value the query has written into the blank-filled buffer.
QString valueText(uint32_t type, const QByteArray& data)
{
    // NOTE: an empty value has no terminating null to drop; it reads as nothing.
    if (data.isEmpty())
        return {};
    QByteArray buffer(DataBuffer_bytes, ' ');
    buffer.replace(0, data.size(), data);
    if (type == TypeDword)
        return dwordText(buffer);
    return QString::fromLatin1(buffer.left(data.size() - 1));
}

} // namespace

void QueryOsVersion(SystemServices& system, Module1& globals)
{
    globals.OsPlatform = system.platformId();
}

QString ReadRegValue(SystemServices& system, int32_t rootKey, const QString& subKey, const QString& valueName)
{
    // Every root above the predefined ones is an ordinary key handle, which we never read.
    if (rootKey > LastPredefinedRoot)
        return {};
    int64_t key = 0;
    if (system.openRegistryKey(rootKey, subKey, KeyRead, &key) != 0)
        return {};
    uint32_t type = 0;
    QByteArray data;
    QString text;
    if (system.queryRegistryValue(key, valueName, DataBuffer_bytes, &type, &data) == 0)
        text = valueText(type, data);
    system.closeRegistryKey(key);
    return text;
}

} // namespace SystemQueries

/*
 * Answers registry and password calls from data a test fills in, and records the calls. A key has
 * to be opened before it is queried: opening ties a fresh number to a path, and the query finds
 * its values through that path.
 */
#include "fakes/FakeSystemServices.h"

QString FakeSystemServices::registryPath(int32_t root, const QString& subKey)
{
    // The cast keeps a root with its top bit set from printing as negative: -2147483647 gives
    // "80000001".
    return QString::number(uint32_t(root), 16) + "\\" + subKey;
}

int32_t FakeSystemServices::openRegistryKey(int32_t root, const QString& subKey, uint32_t, int64_t* key)
{
    ++registryOpens;
    const QString path = registryPath(root, subKey);
    if (!registry.count(path))
        return RegistryNotFound;
    *key = m_nextKey++;
    m_keys[*key] = path;
    openKeys.insert(*key);
    return 0;
}

int32_t FakeSystemServices::queryRegistryValue(int64_t key, const QString& name, uint32_t bufferSize, uint32_t* type,
                                               QByteArray* data)
{
    const auto& values = registry.at(m_keys.at(key));
    const auto value = values.find(name);
    if (value == values.end())
        return RegistryNotFound;
    *type = value->second.type;
    // The type is already set here, so a caller whose buffer is too small learns it but gets no
    // data.
    if (uint32_t(value->second.data.size()) > bufferSize)
        return RegistryMoreData;
    *data = value->second.data;
    return 0;
}

void FakeSystemServices::closeRegistryKey(int64_t key)
{
    openKeys.erase(key);
}

int32_t FakeSystemServices::changePassword(const QString& provider, int32_t ownerWindow)
{
    passwordChanges.emplace_back(provider, ownerWindow);
    return 0;
}

bool FakeSystemServices::verifyScreenSavePassword(QWidget&)
{
    ++passwordChecks;
    if (passwordAnswers.empty())
        return false;
    const bool accepted = passwordAnswers.front();
    passwordAnswers.pop_front();
    return accepted;
}

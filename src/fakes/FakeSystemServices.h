#pragma once

#include "runtime/program/SystemServices.h"

#include <deque>
#include <map>
#include <set>
#include <vector>

// A scriptable system: its family, registry and password answers are fields a test
// sets; every registry access and password request is recorded.
class FakeSystemServices : public SystemServices {
public:
    struct RegistryValue {
        uint32_t type;
        QByteArray data;
    };

    // Answers.
    uint32_t id { 2 };
    // Values by "root\\sub-key" and value name.
    std::map<QString, std::map<QString, RegistryValue>> registry;
    std::deque<bool> passwordAnswers;

    // Requests seen.
    int registryOpens { 0 };
    std::set<int64_t> openKeys;
    int passwordChecks { 0 };
    std::vector<std::pair<QString, int32_t>> passwordChanges;
    std::vector<bool> screenSaverRunningCalls;

    uint32_t platformId() const override { return id; }
    int32_t openRegistryKey(int32_t root, const QString& subKey, uint32_t access, int64_t* key) override;
    int32_t queryRegistryValue(int64_t key, const QString& name, uint32_t bufferSize, uint32_t* type,
                               QByteArray* data) override;
    void closeRegistryKey(int64_t key) override;
    int32_t changePassword(const QString& provider, int32_t ownerWindow) override;
    bool verifyScreenSavePassword(QWidget& owner) override;
    void setScreenSaverRunning(bool running) override { screenSaverRunningCalls.push_back(running); }

    static QString registryPath(int32_t root, const QString& subKey);

private:
    std::map<int64_t, QString> m_keys;
    int64_t m_nextKey { 1 };
};

#pragma once

#include "runtime/program/SystemServices.h"

// What a Linux desktop answers where the program asks for what it lacks: the session's
// locker owns the screen-saver password (platform family 2), and there is no registry.
class Standins : public SystemServices {
public:
    uint32_t platformId() const override { return 2; }
    int32_t changePassword(const QString& provider, int32_t ownerWindow) override;
    bool verifyScreenSavePassword(QWidget& owner) override;
    void setScreenSaverRunning(bool running) override;
    int32_t openRegistryKey(int32_t root, const QString& subKey, uint32_t access, int64_t* key) override;
    int32_t queryRegistryValue(int64_t key, const QString& name, uint32_t bufferSize, uint32_t* type,
                               QByteArray* data) override;
    void closeRegistryKey(int64_t key) override;
};

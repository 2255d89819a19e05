#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

class QWidget;

// What the program asks of the system it was written for: its family, its registry, the
// screen-saver password and the flag that a saver runs.
class SystemServices {
public:
    virtual ~SystemServices() = default;

    // 2 for a system whose session owns the screen-saver password (NT family).
    virtual uint32_t platformId() const = 0;

    // Registry access with the statuses of the original calls: 0 is success.
    static constexpr int32_t RegistryNotFound = 2;
    static constexpr int32_t RegistryMoreData = 234;
    virtual int32_t openRegistryKey(int32_t root, const QString& subKey, uint32_t access, int64_t* key) = 0;
    // Fills *type and *data (at most bufferSize bytes); RegistryMoreData when longer.
    virtual int32_t queryRegistryValue(int64_t key, const QString& name, uint32_t bufferSize, uint32_t* type,
                                       QByteArray* data) = 0;
    virtual void closeRegistryKey(int64_t key) = 0;

    // Asks the password provider to change the password; its status.
    virtual int32_t changePassword(const QString& provider, int32_t ownerWindow) = 0;
    // The system's password dialog, owned by the window; true when accepted.
    virtual bool verifyScreenSavePassword(QWidget& owner) = 0;
    virtual void setScreenSaverRunning(bool running) = 0;
};

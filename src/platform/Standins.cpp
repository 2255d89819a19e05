#include "platform/Standins.h"

int32_t Standins::changePassword(const QString&, int32_t)
{
    // The desktop's locker owns the password; there is no provider to ask.
    return 0;
}

bool Standins::verifyScreenSavePassword(QWidget&)
{
    // Never asked on this platform family; the locker checks the password.
    return true;
}

void Standins::setScreenSaverRunning(bool)
{
    // The desktop's daemon knows that a saver runs; nothing to tell it.
}

int32_t Standins::openRegistryKey(int32_t, const QString&, uint32_t, int64_t*)
{
    return RegistryNotFound;
}

int32_t Standins::queryRegistryValue(int64_t, const QString&, uint32_t, uint32_t*, QByteArray*)
{
    return RegistryNotFound;
}

void Standins::closeRegistryKey(int64_t)
{
}

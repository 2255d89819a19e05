/*
 * Answers platform calls from fields a test fills in and records what was asked. Registry reads go
 * from path to key to value: opening a key files its path under a new number, which queries and
 * closing then take. Changes to a window update hostWindows first and then call the handler
 * registered for the daemon's window.
 */
#include "platform/FakePlatform.h"

int32_t FakePlatform::changePassword(const QString& provider, int32_t ownerWindow)
{
    passwordChanges.emplace_back(provider, ownerWindow);
    return 0;
}

QString FakePlatform::registryPath(int32_t root, const QString& subKey)
{
    // Unsigned, so that root -2147483647 reads "80000001" rather than a negative number.
    return QString::number(uint32_t(root), 16) + "\\" + subKey;
}

int32_t FakePlatform::openRegistryKey(int32_t root, const QString& subKey, uint32_t, int64_t* key)
{
    ++registryOpens;
    const QString path = registryPath(root, subKey);
    if (!registry.count(path))
        return RegistryNotFound;
    *key = m_nextKey++;
    // Stays after closeRegistryKey(), which clears only openKeys; a key still in openKeys was not
    // closed.
    m_keys[*key] = path;
    openKeys.insert(*key);
    return 0;
}

int32_t FakePlatform::queryRegistryValue(int64_t key, const QString& name, uint32_t bufferSize, uint32_t* type,
                                         QByteArray* data)
{
    const auto& values = registry.at(m_keys.at(key));
    const auto value = values.find(name);
    if (value == values.end())
        return RegistryNotFound;
    *type = value->second.type;
    // The type is already set here; the data stays untouched when it does not fit.
    if (uint32_t(value->second.data.size()) > bufferSize)
        return RegistryMoreData;
    *data = value->second.data;
    return 0;
}

void FakePlatform::closeRegistryKey(int64_t key)
{
    openKeys.erase(key);
}

int32_t FakePlatform::showCursor(bool show)
{
    cursorCount += show ? 1 : -1;
    return cursorCount;
}

void FakePlatform::setCursorPos(int32_t x_px, int32_t y_px)
{
    // The system keeps the cursor inside the screen.
    cursorMoves.emplace_back(std::clamp(x_px, 0, screen_px.width() - 1), std::clamp(y_px, 0, screen_px.height() - 1));
}

bool FakePlatform::verifyScreenSavePassword(QWidget&)
{
    // With no answers queued the password is refused; otherwise each check uses up one.
    ++passwordChecks;
    if (passwordAnswers.empty())
        return false;
    const bool accepted = passwordAnswers.front();
    passwordAnswers.pop_front();
    return accepted;
}

QRect FakePlatform::clientRect(int64_t window) const
{
    const auto host = hostWindows.find(window);
    return host == hostWindows.end() ? QRect() : host->second;
}

void FakePlatform::terminate(int exitCode)
{
    terminatedWith = exitCode;
    throw ProgramEnd { exitCode };
}

void FakePlatform::startAnew(char* const argv[])
{
    QStringList arguments;
    for (char* const* argument = argv; *argument; ++argument)
        arguments << QString::fromLocal8Bit(*argument);
    startsAnew.push_back(arguments);
}

void FakePlatform::resizeWindow(int64_t window, QSize size_px)
{
    // Stored before the handler runs, so that clientRect() already gives the new size there.
    hostWindows[window] = QRect(QPoint(), size_px);
    if (window == daemonWindow && saverWindowResized)
        saverWindowResized(size_px);
}

void FakePlatform::destroyWindow(int64_t window)
{
    // Gone before the handler runs, so isWindow() is already false there.
    hostWindows.erase(window);
    if (window == daemonWindow && closeRequestHandler)
        closeRequestHandler();
}

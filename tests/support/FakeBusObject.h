// An object of another program on a bus, for the tests: it answers every method call with
// one value, or, hanging, never. It answers on a thread of its own, as another program
// would, so a test may call it and wait.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QThread>
#include <QVariant>

class FakeBusObject : public QDBusVirtualObject {
public:
    explicit FakeBusObject(QVariant answer, bool hang = false)
        : m_answer(std::move(answer))
        , m_hang(hang)
    {
        moveToThread(&m_thread);
        m_thread.start();
    }
    ~FakeBusObject() override
    {
        m_thread.quit();
        m_thread.wait();
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.type() != QDBusMessage::MethodCallMessage)
            return false;
        if (!m_hang)
            connection.send(message.createReply(m_answer));
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

private:
    QVariant m_answer;
    bool m_hang;
    QThread m_thread;
};

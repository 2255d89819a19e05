// A session bus of the test's own: a dbus-daemon that runs until the object goes or
// close() ends it, so a test neither sees the desktop's bus nor touches it. It starts no
// service of the system's, only those the test makes activatable.
#pragma once

#include <QDBusConnection>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

class PrivateBus {
public:
    // ACTIVATABLE: for a bus name, the command the bus runs when a message comes for that
    // name while no program owns it, as a desktop's bus starts its services.
    explicit PrivateBus(const QMap<QString, QString>& activatable = {})
    {
        for (auto service = activatable.begin(); service != activatable.end(); ++service)
            write(service.key() + ".service",
                  "[D-BUS Service]\nName=" + service.key() + "\nExec=" + service.value() + "\n");
        write("bus.conf", "<busconfig><type>session</type><listen>unix:dir=" + m_folder.path()
                  + "</listen><auth>EXTERNAL</auth><servicedir>" + m_folder.path()
                  + "</servicedir><policy context=\"default\"><allow send_destination=\"*\"/><allow receive_sender=\"*\"/>"
                    "<allow own=\"*\"/></policy></busconfig>\n");
        m_daemon.start("dbus-daemon", { "--config-file=" + m_folder.filePath("bus.conf"), "--nofork", "--print-address=1" });
        if (m_daemon.waitForReadyRead(10000))
            m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        close();
        for (const QString& name : m_connections)
            QDBusConnection::disconnectFromBus(name);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Empty when the daemon did not start.
    QString address() const { return m_address; }

    // A connection of its own to the bus, as another program would have.
    QDBusConnection connect()
    {
        m_connections << QUuid::createUuid().toString();
        return QDBusConnection::connectToBus(m_address, m_connections.last());
    }

    // The bus goes away under its clients, as when the desktop session ends.
    void close()
    {
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }

private:
    void write(const QString& name, const QString& text)
    {
        QFile file(m_folder.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }

    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
};

#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class QFileSystemWatcher;

namespace zelvor::desktop {

// What the system says about its clock: the time-zone file changed (the zone may be another one
// now) and the machine woke from sleep (the login manager's PrepareForSleep signal on the system
// bus). Day logic listens to these instead of watching files and buses itself. GUI thread.
class SystemTimeEvents : public QObject {
    Q_OBJECT
public:
    static constexpr auto defaultTimeZoneFile = "/etc/localtime";

    explicit SystemTimeEvents(QObject *parent = nullptr);

    // Watches `timeZoneFile` (none when empty) and, where the system bus is there, the login
    // manager's sleep signal; a missing bus gives no wake signal. Only the first call installs.
    void install(const QString &timeZoneFile = QString::fromLatin1(defaultTimeZoneFile));

signals:
    void timeZoneFileChanged();
    void systemDidWake();

private slots:
    void handlePrepareForSleep(bool goingToSleep);

private:
    void handleTimeZoneFileEvent();

    QFileSystemWatcher *m_timeZoneWatcher = nullptr;
    QString m_timeZoneFile;
    bool m_installed = false;
};

} // namespace zelvor::desktop

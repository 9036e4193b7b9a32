/*
 * Recording doubles of the desktop notification interfaces, plus a log capture, for the session
 * service tests. Each double counts the calls it receives, and tests steer results through public
 * fields: grant and failRequest decide what an authorization request yields. click and deliver
 * emit the signals the desktop would send. LogCapture is declared here and backed by a static
 * handler in its source.
 */
#pragma once

// Stand-ins for the desktop's side of notifications (the platform interfaces), and a capture of
// log lines, for the session services' tests.

#include "platform/desktop/RemoteNotificationRegistrar.h"
#include "platform/desktop/UserNotificationCenter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace session_testing {

class RecordingNotificationCenter : public zelvor::desktop::UserNotificationCenter {
public:
    using Status = zelvor::desktop::NotificationAuthorizationStatus;

    QCoro::Task<Status> authorizationStatus() override { co_return status; }
    // Every call counts, even one that throws. On success the outcome also becomes the status that
    // authorizationStatus reports afterwards.
    QCoro::Task<bool> requestAuthorization() override
    {
        ++authorizationRequests;
        if (failRequest)
            throw std::runtime_error("The desktop refused the request.");
        status = grant ? Status::authorized : Status::denied;
        co_return grant;
    }
    QCoro::Task<void> show(zelvor::desktop::NotificationContent content) override
    {
        shown.append(content);
        co_return;
    }
    // Emits notificationClicked as if the user had clicked a shown notification carrying this
    // payload.
    void click(const QVariantMap &userInfo) { Q_EMIT notificationClicked(userInfo); }

    Status status = Status::notDetermined;
    bool grant = true;
    bool failRequest = false;
    int authorizationRequests = 0;
    QList<zelvor::desktop::NotificationContent> shown;
};

class RecordingRegistrar : public zelvor::desktop::RemoteNotificationRegistrar {
public:
    void registerForRemoteNotifications() override
    {
        ++registrations;
        registered = true;
    }
    void unregisterForRemoteNotifications() override
    {
        ++unregistrations;
        registered = false;
    }
    bool isRegistered() const override { return registered; }
    // The qualified name picks the base class's registered signal, which the bool field of the
    // same name hides.
    void deliver(const QByteArray &token) { Q_EMIT this->RemoteNotificationRegistrar::registered(token); }

    int registrations = 0;
    int unregistrations = 0;
    bool registered = false;
};

// Collects the messages of the program's log categories while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    QStringList lines(const QString &categorySuffix = {}) const;
    int count(const QString &text) const;
    // True when at least one captured line, in any category, equals the text exactly.
    bool contains(const QString &text) const { return count(text) > 0; }
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);
    // Saved by the constructor and reinstalled by the destructor.
    QtMessageHandler m_previous;
};

} // namespace session_testing

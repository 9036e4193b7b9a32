#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

#include <functional>
#include <memory>

class Clock;
class MacAppUpdateChecker;
class MacPushRegistration;

namespace zelvor::async {
class WorkHold;
}

// The application's launch and activation: the Services entry is registered at launch, every
// activation lets the update checker probe, and both refresh this installation's push
// registration where notifications are already allowed (permission is never asked for here). A
// refresh waits while network work is held back for the launch's first frame.
class MacApplicationDelegate : public QObject {
    Q_OBJECT
public:
    struct Services {
        MacPushRegistration &push;
        MacAppUpdateChecker &updates;
        zelvor::async::WorkHold &networkHold;
        std::shared_ptr<const Clock> clock;
        // Whether the door for later launches or the session bus opened (at the launch's start).
        std::function<bool()> registerServicesEntry;
        // Further work of an activation (the day clock's re-check).
        std::function<void()> didBecomeActive;
    };

    explicit MacApplicationDelegate(Services services, QObject *parent = nullptr);

    void applicationDidFinishLaunching();
    void applicationDidBecomeActive();
    QCoro::Task<> refreshPushRegistration();

private:
    void startPushRegistrationRefresh();

    Services m_services;
};

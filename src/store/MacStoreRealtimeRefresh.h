#pragma once

#include "platform/async/Debouncer.h"
#include "platform/async/TimerSource.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

#include <memory>
#include <optional>

class MacDataStore;

// Turns a burst of reasons to re-read the whole workspace (reconcile requests, tasks of projects
// the store does not know) into one forced refresh 0.4 seconds after the last of them, for the
// owner the store had when the burst began. GUI thread only.
class MacStoreRealtimeRefresh final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds realtimeDebounce{400};

    MacStoreRealtimeRefresh(MacDataStore &store, std::shared_ptr<zelvor::async::TimerSource> timers,
                            QObject *parent = nullptr);

    void schedule();
    void cancel();
    bool isPending() const { return m_debounce.isPending(); }

private:
    void refreshNow();

    QPointer<MacDataStore> m_store;
    zelvor::async::Debouncer m_debounce;
    std::optional<QUuid> m_owner;
};

#pragma once

#include "platform/async/ManualTimerSource.h"
#include "platform/foundation/ManualClock.h"
#include "services/directory/DirectoryStore.h"
#include "store/MacDataStore.h"
#include "store/MacDayClock.h"
#include "ui/checkins/MacCheckInsPage.h"

#include <QtCore/QObject>

#include <memory>

namespace zelvor::backend {
class BackendClient;
}

// Maya's Check-ins page on a day of her own far in the future (UTC), over a workspace store that
// holds Theo's check-in of that day. Posts go to the local backend and are removed afterwards.
class CheckInsPageFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(MacCheckInsPage *page READ page NOTIFY pageChanged)

public:
    CheckInsPageFixture();
    ~CheckInsPageFixture() override;

    MacCheckInsPage *page() const { return m_page.get(); }

    // A fresh page over the store as the fixture lays it out.
    Q_INVOKABLE void reset();
    // The workspace has not told yet whether check-ins are on: posts are refused.
    Q_INVOKABLE void withholdCheckInsSwitch();

signals:
    void pageChanged();

private:
    void removeWrittenCheckIns();

    std::unique_ptr<zelvor::backend::BackendClient> m_client;
    DirectoryStore m_directory;
    std::shared_ptr<ManualClock> m_clock;
    std::shared_ptr<zelvor::async::ManualTimerSource> m_timers;
    MacDayClock m_dayClock;
    MacDataStore m_store;
    QString m_dayKey;
    std::unique_ptr<MacCheckInsPage> m_page;
};

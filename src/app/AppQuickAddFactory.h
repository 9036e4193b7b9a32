#pragma once

#include "ui/quickadd/QuickAddComposerFactory.h"
#include "viewmodels/quickadd/QuickAddServices.h"

class MacDataStore;

// The application's quick-add composers: their drafts from its workspace store, writing through
// its backend client, directory, pipeline ranks, activity log and notification service.
class AppQuickAddFactory final : public QuickAddComposerFactory {
public:
    AppQuickAddFactory(MacDataStore &store, QuickAddServices services) : m_store(store), m_services(std::move(services))
    {
    }

    std::unique_ptr<MacQuickAddView> makeComposer(const QUuid &user, const MacQuickAddRequest &request,
                                                  std::optional<QList<SidebarSection>> sections) override;

private:
    MacDataStore &m_store;
    QuickAddServices m_services;
};

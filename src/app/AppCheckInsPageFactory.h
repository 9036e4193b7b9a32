#pragma once

#include "ui/checkins/CheckInsPageFactory.h"
#include "viewmodels/checkins/MacCheckInsServices.h"

class MacDataStore;

// The application's Check-ins page: its model over the workspace store, the shared day clock, the
// people directory and the backend client.
class AppCheckInsPageFactory final : public CheckInsPageFactory {
public:
    AppCheckInsPageFactory(MacDataStore &store, MacCheckInsServices services)
        : m_store(store), m_services(std::move(services))
    {
    }

    MacCheckInsPage::Parts checkInsPageParts(const QUuid &user) override;

private:
    MacDataStore &m_store;
    MacCheckInsServices m_services;
};

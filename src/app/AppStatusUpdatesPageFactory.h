#pragma once

#include "app/AppTaskPageFactory.h"
#include "ui/statusupdates/StatusUpdatesPageFactory.h"

// The application's Status Updates page, its model over the workspace store, with the services
// its rows' task menus write with, as the task pages get them.
class AppStatusUpdatesPageFactory final : public StatusUpdatesPageFactory {
public:
    explicit AppStatusUpdatesPageFactory(AppTaskPageFactory::Services services) : m_services(std::move(services)) { }

    MacStatusUpdatesPage::Parts statusUpdatesPageParts(const QUuid &user) override;

private:
    AppTaskPageFactory::Services m_services;
};

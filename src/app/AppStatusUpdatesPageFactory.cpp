/*
 * Builds the Status Updates page's parts for a user. It makes a new model, wires it to the store
 * and hydrates it in one call, and adds the services its rows' task menus use.
 */
#include "app/AppStatusUpdatesPageFactory.h"

#include "store/MacStoreModelWiring.h"
#include "viewmodels/statusupdates/StatusUpdatesViewModel.h"

MacStatusUpdatesPage::Parts AppStatusUpdatesPageFactory::statusUpdatesPageParts(const QUuid &user)
{
    MacStatusUpdatesPage::Parts parts;
    parts.userId = user;
    parts.model = std::make_unique<StatusUpdatesViewModel>(m_services.environment);
    MacStoreModelWiring::wireAndHydrate(m_services.store, *parts.model, user);
    parts.store = &m_services.store;
    parts.pipelineRanks = &m_services.pipelineRanks;
    parts.moveWriter = &m_services.moveWriter;
    parts.activityLog = &m_services.activityLog;
    return parts;
}

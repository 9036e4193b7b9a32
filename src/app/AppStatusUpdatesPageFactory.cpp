#include "app/AppStatusUpdatesPageFactory.h"

#include "store/MacStoreModelWiring.h"
#include "viewmodels/statusupdates/StatusUpdatesViewModel.h"

MacStatusUpdatesPage::Parts AppStatusUpdatesPageFactory::statusUpdatesPageParts(const QUuid &user)
{
    MacStatusUpdatesPage::Parts parts;
    parts.userId = user;
    parts.model = std::make_unique<StatusUpdatesViewModel>(m_environment);
    MacStoreModelWiring::wireAndHydrate(m_store, *parts.model, user);
    parts.store = &m_store;
    return parts;
}

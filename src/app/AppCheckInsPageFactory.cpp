/*
 * Each call builds a new Check-ins model for the user, gives it a check-in source from the store,
 * and then wires the model to the store and hydrates it.
 */
#include "app/AppCheckInsPageFactory.h"

#include "store/MacStoreModelWiring.h"

MacCheckInsPage::Parts AppCheckInsPageFactory::checkInsPageParts(const QUuid &user)
{
    MacCheckInsPage::Parts parts;
    parts.userId = user;
    parts.model = std::make_unique<MacCheckInsModel>(user, m_services);
    parts.model->checkInStore = m_store.makeCheckInStoreSource(user);
    MacStoreModelWiring::wireAndHydrate(m_store, *parts.model, user);
    parts.store = &m_store;
    return parts;
}

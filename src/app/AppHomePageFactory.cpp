/*
 * Builds the My Home page's parts for one user: a new home model tied to the workspace store, plus
 * the store and day clock that the page keeps as pointers.
 */
#include "app/AppHomePageFactory.h"

#include "store/MacDataStore.h"
#include "store/MacDayClock.h"
#include "store/MacStoreModelWiring.h"
#include "viewmodels/home/MacHomeModel.h"

MacHomePage::Parts AppHomePageFactory::homePageParts(const QUuid &user)
{
    MacHomePage::Parts parts;
    parts.userId = user;
    parts.model = std::make_unique<MacHomeModel>(m_environment);
    MacStoreModelWiring::wire(m_store, *parts.model, user);
    parts.model->setCycleTrackerStore(m_store.makeCycleTrackerStoreSource(user));
    // Hydration comes last, once the store wiring and the cycle tracker source are in place, and
    // it starts at the day clock's present.
    parts.model->hydrate(m_dayClock.now());
    parts.store = &m_store;
    parts.dayClock = &m_dayClock;
    return parts;
}

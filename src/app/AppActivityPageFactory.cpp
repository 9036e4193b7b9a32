/*
 * Each call builds the Activity page's parts for one user: a new feed model over the shared store
 * and environment, plus a pointer to that store.
 */
#include "app/AppActivityPageFactory.h"

#include "viewmodels/activity/ActivityFeedViewModel.h"
#include "viewmodels/activity/ActivityFeedViewModelFactory.h"

MacActivityPage::Parts AppActivityPageFactory::activityPageParts(const QUuid &user)
{
    MacActivityPage::Parts parts;
    parts.userId = user;
    parts.model = ActivityFeedViewModelFactory::make(m_store, user, m_environment);
    parts.store = &m_store;
    return parts;
}

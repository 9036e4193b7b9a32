/*
 * Builds a search panel's parts: a new search model for the user over a task source made from the
 * store.
 */
#include "app/AppSearchPanelFactory.h"

#include "store/MacDataStore.h"
#include "viewmodels/search/MacSearchModel.h"

MacSearchPanel::Parts AppSearchPanelFactory::searchPanelParts(const QUuid &user)
{
    MacSearchPanel::Parts parts;
    parts.model = std::make_unique<MacSearchModel>(user, m_store.makeTaskStoreSource(user), m_environment);
    parts.store = &m_store;
    return parts;
}

#include "viewmodels/tasks/MacStoreRevisionHydrator.h"

#include "store/MacDataStore.h"

MacStoreRevisionHydrator::MacStoreRevisionHydrator(MacDataStore &store, MacStoreHydratable &model, QObject *parent)
    : QObject(parent), m_store(&store), m_model(model)
{
}

MacStoreRevisionHydrator::~MacStoreRevisionHydrator()
{
    pageDisappeared();
}

void MacStoreRevisionHydrator::pageAppeared()
{
    if (m_connection || !m_store)
        return;
    m_connection = connect(m_store.data(), &MacDataStore::revisionChanged, this, [this] { m_model.hydrate(); });
}

void MacStoreRevisionHydrator::pageDisappeared()
{
    if (m_connection)
        disconnect(m_connection);
    m_connection = {};
}

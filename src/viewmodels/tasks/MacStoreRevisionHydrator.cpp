#include "viewmodels/tasks/MacStoreRevisionHydrator.h"

#include "store/MacDataStore.h"

MacStoreRevisionHydrator::MacStoreRevisionHydrator(MacDataStore &store, MacStoreHydratable &model, QObject *parent)
    : QObject(parent), m_store(&store), m_model(model), m_handedRevision(store.revision())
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
    m_connection = connect(m_store.data(), &MacDataStore::changed, this, [this](const MacStoreChange &change) {
        // A page that missed revisions (gone meanwhile, or made before they happened) cannot
        // tell from the last one alone what changed: it reads the store afresh.
        const qint64 revision = m_store->revision();
        const bool missed = revision != m_handedRevision + 1;
        m_handedRevision = revision;
        m_model.applyStoreChange(missed ? MacStoreChange::all() : change);
    });
}

void MacStoreRevisionHydrator::pageDisappeared()
{
    if (m_connection)
        disconnect(m_connection);
    m_connection = {};
}

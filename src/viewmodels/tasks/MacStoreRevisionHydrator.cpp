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
    m_connection = connect(m_store.data(), &MacDataStore::changed, this, [this](const MacStoreChange &change) {
        // A model that may have missed revisions (the first one handed, or the page was gone
        // meanwhile) cannot tell from the last one alone what changed: it reads the store afresh.
        const qint64 revision = m_store->revision();
        const bool missed = !m_handedRevision || revision != *m_handedRevision + 1;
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

#include "moc_MacStoreRevisionHydrator.cpp"

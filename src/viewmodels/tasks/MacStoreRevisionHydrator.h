#pragma once

#include "store/MacStoreHydratable.h"

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <optional>

class MacDataStore;

// Keeps a page's model current: from the moment the page appears, every revision of the store
// reaches the model with the keys it changed, and the model updates those rows. The appearance itself does not
// hydrate (the model's factory already did). Lives as long as the page; GUI thread.
class MacStoreRevisionHydrator final : public QObject {
    Q_OBJECT

public:
    MacStoreRevisionHydrator(MacDataStore &store, MacStoreHydratable &model, QObject *parent = nullptr);
    ~MacStoreRevisionHydrator() override;

    // The page appeared: hand the model every revision from now on.
    void pageAppeared();
    // The page went away: stop until it appears again.
    void pageDisappeared();

private:
    QPointer<MacDataStore> m_store;
    MacStoreHydratable &m_model;
    QMetaObject::Connection m_connection;
    // The store's revision the model last heard of through this hydrator.
    std::optional<qint64> m_handedRevision;
};

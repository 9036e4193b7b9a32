#pragma once

#include "store/MacStoreHydratable.h"

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class MacDataStore;

// Keeps a page's model current: from the moment the page appears, every change of the store's
// revision makes the model hydrate again from a fresh snapshot. The appearance itself does not
// hydrate (the model's factory already did). Lives as long as the page; GUI thread.
class MacStoreRevisionHydrator final : public QObject {
    Q_OBJECT

public:
    MacStoreRevisionHydrator(MacDataStore &store, MacStoreHydratable &model, QObject *parent = nullptr);
    ~MacStoreRevisionHydrator() override;

    // The page appeared: hydrate on every revision change from now on.
    void pageAppeared();
    // The page went away: stop until it appears again.
    void pageDisappeared();

private:
    QPointer<MacDataStore> m_store;
    MacStoreHydratable &m_model;
    QMetaObject::Connection m_connection;
};

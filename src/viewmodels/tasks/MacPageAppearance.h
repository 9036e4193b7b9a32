#pragma once

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class MacDataStore;
class MacStoreHydratable;
class MacStoreRevisionHydrator;

// What a store-fed page does as it comes on screen and goes: from its appearance every store
// revision reaches its model, the page shows what the model holds, and the model loads unless it
// is loaded; once it goes, revisions stop reaching the model. GUI thread.
class MacPageAppearance {
public:
    // Without a store the model is not kept current; loading still runs.
    MacPageAppearance(MacDataStore *store, MacStoreHydratable &model);
    ~MacPageAppearance();

    // `shown` runs after the model hears revisions again and before `load` starts, which runs to
    // its end in the background.
    void appear(const std::function<void()> &shown, const std::function<QCoro::Task<>()> &load);
    void disappear();

private:
    std::unique_ptr<MacStoreRevisionHydrator> m_hydrator;
};

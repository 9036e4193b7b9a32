/*
 * Orders a page's appearance: the hydrator, when a store exists, resumes revisions before the page
 * is shown, and loading starts only after that.
 */
#include "viewmodels/tasks/MacPageAppearance.h"

#include "platform/async/RunToEnd.h"
#include "viewmodels/tasks/MacStoreRevisionHydrator.h"

MacPageAppearance::MacPageAppearance(MacDataStore *store, MacStoreHydratable &model)
{
    if (store)
        m_hydrator = std::make_unique<MacStoreRevisionHydrator>(*store, model);
}

MacPageAppearance::~MacPageAppearance() = default;

void MacPageAppearance::appear(const std::function<void()> &shown, const std::function<QCoro::Task<>()> &load)
{
    if (m_hydrator)
        m_hydrator->pageAppeared();
    shown();
    // load() is called only now, after shown has returned.
    zelvor::async::runInBackground(load());
}

void MacPageAppearance::disappear()
{
    if (m_hydrator)
        m_hydrator->pageDisappeared();
}

#pragma once

#include "platform/async/CancellationToken.h"
#include "store/MacLoadedWorkspace.h"
#include "store/MacWorkspaceApplier.h"
#include "store/MacWorkspaceLoadSources.h"

#include <QCoro/QCoroTask>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

#include <exception>
#include <memory>

class MacDataStore;

// The body of the store's load: for one signed-in user it reads the profile and projects, then
// the tasks, pipeline rows and organisation, each group concurrently, checks before every step
// that the results still belong to the same user, owner and authorisation, and hands them to
// the apply step, or the first error to the failure rules. GUI thread only.
class MacWorkspaceLoader final {
public:
    // Working marks are re-read while they move under a read; after this many re-reads the last
    // read is applied and the realtime stream brings the rest.
    static constexpr int maximumWorkingRereads = 3;

    // The sources and the applier must outlive the loader.
    MacWorkspaceLoader(MacDataStore &store, MacWorkspaceLoadSources &sources, MacWorkspaceApplier &applier);

    QCoro::Task<> loadWorkspace(QUuid user, zelvor::async::CancellationToken token);
    // Where every error of a load ends: ignored for another user or a cancellation, noted
    // beside restored data, silent over live data, else the store fails with the message.
    void recordLoadFailure(const QUuid &user, const std::exception_ptr &error);

    // The project split of a load, in project order.
    static bool isTeamProject(const Project &project);
    static bool isPersonalProjectOf(const Project &project, const QUuid &user);

private:
    struct Checkpoint {
        QUuid user;
        quint64 epoch = 0;
        zelvor::async::CancellationToken token;
    };

    bool isCurrent(const Checkpoint &checkpoint) const;
    QCoro::Task<bool> loadInto(MacLoadedWorkspace &loaded, Checkpoint checkpoint, quint64 baseLedgerRevision);
    QCoro::Task<> syncTimeZone(MacLoadedWorkspace &loaded);
    QCoro::Task<bool> settleWorking(MacLoadedWorkspace &loaded, quint64 capturedGate, Checkpoint checkpoint);

    QPointer<MacDataStore> m_store;
    MacWorkspaceLoadSources &m_sources;
    MacWorkspaceApplier &m_applier;
    // Expires with the loader: a load resumed after the loader is gone (its store cancelling
    // the load while being destroyed) must not touch it.
    std::shared_ptr<const bool> m_lifetime = std::make_shared<const bool>(true);
};

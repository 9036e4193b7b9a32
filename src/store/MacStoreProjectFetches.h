#pragma once

#include "platform/async/SharedTask.h"

#include <QCoro/QCoroTask>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

class DirectoryStore;
class MacDataStore;
class MacStoreRepositories;

// The store's per-project reads on demand: a project's 20 newest comments and its completed
// tasks. One read per project at a time (a second request joins the first); an answer is kept
// only while the same user owns the store and still knows the project. GUI thread only.
class MacStoreProjectFetches final : public QObject {
    Q_OBJECT
public:
    static constexpr int commentLimit = 20;

    MacStoreProjectFetches(MacDataStore &store, MacStoreRepositories &repositories, DirectoryStore *directory,
                           QObject *parent = nullptr);

    QCoro::Task<> refreshComments(QUuid projectId, QUuid user);
    QCoro::Task<> loadCompletedTasks(QUuid projectId, QUuid user);
    // Makes every running comments read write nothing.
    void cancelAll();

private:
    QCoro::Task<> loadComments(QUuid projectId, QUuid user, quint64 generation);
    bool isCurrent(const QUuid &projectId, const QUuid &user, quint64 generation) const;

    QPointer<MacDataStore> m_store;
    MacStoreRepositories &m_repositories;
    QPointer<DirectoryStore> m_directory;
    QHash<QUuid, zelvor::async::SharedTask<bool>> m_commentFetches;
    quint64 m_generation = 0;
};

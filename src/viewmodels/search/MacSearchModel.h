#pragma once

#include "models/Project.h"
#include "models/TaskItem.h"
#include "platform/async/CancellationSource.h"
#include "store/TaskStoreSource.h"
#include "viewmodels/search/MacSearchResult.h"
#include "viewmodels/search/SearchMatchKey.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

namespace zelvor::async {
class Debouncer;
}

// The search panel's model: every change of the query is answered at once from the workspace in
// memory (the store pass), and 180 ms after typing stops two backend searches (tasks and team
// projects) run together and their rows are merged in. Only team projects and their tasks are
// searched. A title matches when its match key holds the query's on whole characters. Answers
// for an earlier query, or for a leg the next keystroke cancelled, are dropped. One model per
// presentation of the panel. GUI thread.
class MacSearchModel final : public QObject {
    Q_OBJECT

public:
    static constexpr int taskDisplayCap = 10;
    static constexpr int projectDisplayCap = 5;
    static constexpr int serverTaskLimit = 12;
    static constexpr int serverProjectLimit = 8;
    static constexpr std::chrono::milliseconds debounce{180};

    MacSearchModel(const QUuid &userId, TaskStoreSource source, TaskPageEnvironment environment,
                   QObject *parent = nullptr);
    ~MacSearchModel() override;

    const QString &query() const { return m_query; }
    // A different text (untrimmed) runs the store pass and schedules the server leg.
    void setQuery(const QString &query);

    const QList<MacSearchResult> &taskResults() const { return m_taskResults; }
    const QList<MacSearchResult> &projectResults() const { return m_projectResults; }
    int taskMatchTotal() const { return m_taskMatchTotal; }
    const std::optional<QString> &selectedId() const { return m_selectedId; }
    void setSelectedId(const std::optional<QString> &id);
    bool hasServerAnswer() const { return m_hasServerAnswer; }
    const std::optional<QString> &serverFailure() const { return m_serverFailure; }
    bool isStoreReady() const { return m_isStoreReady; }
    // The task results, then the project results: the order the highlight moves in.
    QList<MacSearchResult> results() const;
    std::optional<MacSearchResult> selectedResult() const;
    QString trimmedQuery() const { return m_query.trimmed(); }

    void runStorePass();
    // Moves the highlight by `offset` places, clamped to the list.
    void moveSelection(int offset);

signals:
    void resultsChanged();
    void selectionChanged();
    void serverStateChanged();

private:
    void queryChanged();
    void scheduleServerLeg();
    QCoro::Task<> runServerLeg(QString query, zelvor::async::CancellationToken token);
    void cancelServerLeg();
    const SearchMatchKey &taskKey(const TaskItem &task);
    QList<Project> visibleTeamProjects(const TaskStoreSnapshot &snapshot) const;

    QUuid m_userId;
    TaskStoreSource m_source;
    TaskPageEnvironment m_environment;
    QString m_query;
    QList<MacSearchResult> m_taskResults;
    QList<MacSearchResult> m_projectResults;
    int m_taskMatchTotal = 0;
    std::optional<QString> m_selectedId;
    bool m_hasServerAnswer = false;
    std::optional<QString> m_serverFailure;
    bool m_isStoreReady = false;
    QList<TaskItem> m_serverTasks;
    QList<Project> m_serverProjects;
    std::optional<QString> m_answeredQuery;
    int m_storeMatchCount = 0;
    zelvor::async::Debouncer *m_debouncer;
    std::unique_ptr<zelvor::async::CancellationSource> m_serverLeg;
    // Each task's key for the title it was made from; a new title makes a new key.
    struct CachedKey {
        QString title;
        SearchMatchKey key;
    };
    QHash<QUuid, CachedKey> m_taskKeys;
};

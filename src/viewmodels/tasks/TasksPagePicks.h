#pragma once

#include "viewmodels/tasks/TasksProjectGroup.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

// A task page's select mode and the tasks picked in it. Each edit answers what it changed, so
// the page redraws its rows and announces only that.
class TasksPagePicks {
public:
    struct Change {
        bool mode = false;
        bool ids = false;
    };

    bool isSelectMode() const { return m_selectMode; }
    const QSet<QUuid> &ids() const { return m_ids; }
    // The picks' ids in upper-case text, sorted.
    QStringList idTexts() const;

    // Select mode on with nothing picked; nothing changes while it is on.
    Change enter();
    // Select mode off and the picks forgotten.
    Change leave();
    Change toggle(const QUuid &taskId);
    // Exactly these tasks picked, in or out of select mode.
    Change setIds(QSet<QUuid> ids);
    // Every grouped task picked, keeping the picks already made.
    Change pickAll(const QList<TasksProjectGroup> &groups);
    // In select mode: the tasks that left the page leave the picks.
    Change drop(const QSet<QUuid> &taskIds);
    // In select mode: only the picks still shown stay; with nothing shown, select mode ends.
    Change keepShown(const QSet<QUuid> &shownIds);

private:
    bool m_selectMode = false;
    QSet<QUuid> m_ids;
};

#pragma once

#include "viewmodels/tasks/TaskViewLoadState.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

// The texts and states the project page derives from its project and lists: the header's
// subtitle, which content shows, the error state's title, the toolbar's help texts and the scroll
// memory key.
class MacProjectPageTexts {
public:
    // "3 open tasks, 2 completed"; empty without tasks.
    static QString subtitleFor(int openCount, int completedCount);
    // "column" once loaded or while tasks are listed, "error" after a failed load, else "spinner".
    static QString content(const TaskViewLoadState &state, bool hasTasks);
    static QString errorTitle(const QString &projectName);
    static QString newTaskHelp(const QString &projectName);
    static QString completedToggleSymbol(bool showsCompletedSection);
    static QString completedToggleHelp(bool showsCompletedSection);
    static inline const QString trackerNoticeTitle = QStringLiteral("Tracker created");
    // The trackers model's notice, or that the tracker is ready when the notice is empty.
    static QString trackerNoticeMessage(const QString &notice);
    // "project:<UUID>", upper case.
    static QString scrollKey(const QUuid &projectId);
};

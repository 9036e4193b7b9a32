#pragma once

#include "models/Profile.h"
#include "models/TaskItem.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The Team Pipeline page's texts that depend on data.
namespace MacPipelineTexts {

// The message states: no members yet, and a first load that failed.
struct MessageState {
    QString symbol;
    QString title;
    QString message;
};
MessageState emptyState();
MessageState errorState(const QString &message);
// Every symbol the page draws.
QStringList symbols();

// The window subtitle: empty without members.
QString summary(int placementCount, int distinctTaskCount, int memberCount);
// The tooltip of the toolbar's count.
QString countTooltip(int placementCount, int distinctTaskCount);

QString deleteAlertTitle(const std::optional<TaskItem> &target);
// `laneCount`: how many lanes rank the target.
QString deleteAlertMessage(const std::optional<TaskItem> &target, int laneCount);

QString removalLabel(const Profile &person, bool isViewersLane);
QString addLabel(const Profile &person, bool isViewersLane);
QString roleLabel(const Profile &person, bool isViewersLane);

QString emptyLaneTitle(int poolCount);
QString emptyLaneSubtitle(bool needsAttention, int poolCount);

// The status after completing a task from its card; none unless it left two or more pipelines.
std::optional<QString> completionStatus(const QString &title, bool wasCompleted, int pipelineCount);

QString placeTooltip(int place, const Profile &person);
QString removeFromPipelineHelp(const Profile &person);
QString poolPillTooltip(int count);
QString reorderHandleLabel(const QString &title);
QString reorderHandleTooltip(const QString &title);

} // namespace MacPipelineTexts

/*
 * Serves the board's lanes to QML: data() maps each role to a field of the lane at an index, and
 * setLanes() passes the whole new list to replaceRows(), emitting countChanged() only when that
 * returns true.
 */
#include "viewmodels/pipeline/PipelineLaneListModel.h"

#include <QtCore/QStringList>

namespace {

QString idText(const QUuid &id)
{
    // Ids go out as uppercase text without braces.
    return id.toString(QUuid::WithoutBraces).toUpper();
}

// Used for PipelineEntry lists, whose id() is the task id.
template <typename Row>
QStringList taskIdTexts(const QList<Row> &rows)
{
    QStringList ids;
    for (const Row &row : rows)
        ids.append(idText(row.id()));
    return ids;
}

// Pool tasks are plain TaskItem rows, so this overload reads the id field.
QStringList taskIdTexts(const QList<TaskItem> &tasks)
{
    QStringList ids;
    for (const TaskItem &task : tasks)
        ids.append(idText(task.id));
    return ids;
}

QString displayName(const Profile &person)
{
    // A blank or whitespace-only name falls back to the email, then to empty text.
    if (person.name && !person.name->trimmed().isEmpty())
        return person.name->trimmed();
    return person.email.value_or(QString());
}

} // namespace

PipelineLaneListModel::PipelineLaneListModel(QObject *parent) : KeyedListModel(parent)
{
}

QVariant PipelineLaneListModel::data(const QModelIndex &index, int role) const
{
    const PersonPipeline *found = rowAt(index);
    // No lane at the index gives an empty QVariant for every role.
    if (!found)
        return {};
    const PersonPipeline &lane = *found;
    switch (role) {
    case personIdRole:
        return idText(lane.person.id);
    case Qt::DisplayRole:
    case nameRole:
        return displayName(lane.person);
    case avatarRole:
        return lane.person.avatar.value_or(QString());
    case workingTaskIdsRole:
        return taskIdTexts(lane.working);
    case upNextTaskIdsRole:
        return taskIdTexts(lane.upNext);
    case poolTaskIdsRole:
        return taskIdTexts(lane.pool);
    case cardCountRole:
        // Pool tasks are not counted as cards.
        return static_cast<int>(lane.working.size() + lane.upNext.size());
    case laneRole:
        return QVariant::fromValue(lane);
    default:
        return {};
    }
}

QHash<int, QByteArray> PipelineLaneListModel::roleNames() const
{
    return {
        {personIdRole, "personId"},
        {nameRole, "name"},
        {avatarRole, "avatar"},
        {workingTaskIdsRole, "workingTaskIds"},
        {upNextTaskIdsRole, "upNextTaskIds"},
        {poolTaskIdsRole, "poolTaskIds"},
        {cardCountRole, "cardCount"},
        {laneRole, "lane"},
    };
}

void PipelineLaneListModel::setLanes(const QList<PersonPipeline> &next)
{
    if (replaceRows(next))
        emit countChanged();
}

#include "moc_PipelineLaneListModel.cpp"

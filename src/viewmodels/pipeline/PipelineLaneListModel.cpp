#include "viewmodels/pipeline/PipelineLaneListModel.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

namespace {

QString idText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

template <typename Row>
QStringList taskIdTexts(const QList<Row> &rows)
{
    QStringList ids;
    for (const Row &row : rows)
        ids.append(idText(row.id()));
    return ids;
}

QStringList taskIdTexts(const QList<TaskItem> &tasks)
{
    QStringList ids;
    for (const TaskItem &task : tasks)
        ids.append(idText(task.id));
    return ids;
}

QString displayName(const Profile &person)
{
    if (person.name && !person.name->trimmed().isEmpty())
        return person.name->trimmed();
    return person.email.value_or(QString());
}

} // namespace

PipelineLaneListModel::PipelineLaneListModel(QObject *parent) : QAbstractListModel(parent)
{
}

int PipelineLaneListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rowCountValue();
}

QVariant PipelineLaneListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PersonPipeline &lane = m_lanes.at(index.row());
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

int PipelineLaneListModel::rowOf(const QUuid &personId) const
{
    for (int i = 0; i < m_lanes.size(); ++i) {
        if (m_lanes[i].person.id == personId)
            return i;
    }
    return -1;
}

void PipelineLaneListModel::setLanes(const QList<PersonPipeline> &next)
{
    const qsizetype before = m_lanes.size();
    removeLanesMissingFrom(next);
    placeLanes(next);
    if (m_lanes.size() != before)
        emit countChanged();
}

void PipelineLaneListModel::removeLanesMissingFrom(const QList<PersonPipeline> &next)
{
    QSet<QUuid> kept;
    for (const PersonPipeline &lane : next)
        kept.insert(lane.person.id);
    for (int row = static_cast<int>(m_lanes.size()) - 1; row >= 0; --row) {
        if (kept.contains(m_lanes[row].person.id))
            continue;
        beginRemoveRows({}, row, row);
        m_lanes.removeAt(row);
        endRemoveRows();
    }
}

// A board has a lane per member, a few dozen at most: lanes are placed one by one.
void PipelineLaneListModel::placeLanes(const QList<PersonPipeline> &next)
{
    for (int row = 0; row < next.size(); ++row) {
        const PersonPipeline &wanted = next[row];
        const int from =
            row < m_lanes.size() && m_lanes[row].person.id == wanted.person.id ? row : rowOf(wanted.person.id);
        if (from < 0) {
            beginInsertRows({}, row, row);
            m_lanes.insert(row, wanted);
            endInsertRows();
            continue;
        }
        if (from != row) {
            beginMoveRows({}, from, from, {}, row);
            m_lanes.move(from, row);
            endMoveRows();
        }
        if (!(m_lanes[row] == wanted)) {
            m_lanes[row] = wanted;
            emit dataChanged(index(row), index(row));
        }
    }
}

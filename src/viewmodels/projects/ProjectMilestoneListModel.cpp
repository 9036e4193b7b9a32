/*
 * Exposes the hub's milestones to QML as one row list: the up next ones followed by the completed
 * ones, with m_upNextCount marking where the first part ends. The date roles ask
 * ProjectMilestoneDates::face at read time against the model's calendar. When the day turns, those
 * roles are re-emitted for the rows that depend on today.
 */
#include "viewmodels/projects/ProjectMilestoneListModel.h"

#include "platform/foundation/UuidText.h"
#include "store/MacDayClock.h"
#include "viewmodels/projects/ProjectMilestoneDates.h"

namespace {

QVariant dateTimeOf(const std::optional<Timestamp> &time)
{
    // An absent time is given as an invalid QDateTime rather than an empty QVariant.
    return time ? QVariant(time->toQDateTime()) : QVariant(QDateTime());
}

} // namespace

ProjectMilestoneListModel::ProjectMilestoneListModel(QObject *parent) : KeyedListModel<TrackerStep, QUuid>(parent)
{
}

QVariant ProjectMilestoneListModel::data(const QModelIndex &index, int role) const
{
    const TrackerStep *step = rowAt(index);
    if (!step)
        return {};
    switch (role) {
    case milestoneIdRole:
        // Ids are given as upper-case text.
        return UuidText::upper(step->id);
    case titleRole:
        return step->title;
    case descriptionRole:
        return step->description.value_or(QString());
    case isCompletedRole:
        return step->isCompleted;
    case completedAtRole:
        return dateTimeOf(step->completedAt);
    case dueDateRole:
        return dateTimeOf(step->dueDate);
    case dueDayRole:
        return step->dueDate ? TrackerStep::formatDueDay(*step->dueDate) : QString();
    case dateLabelRole:
        // face is worked out again for each of the four date roles, each read taking the
        // calendar's current now.
        return ProjectMilestoneDates::face(*step, m_calendar.now(), m_calendar).label;
    case dateRole:
        return dateTimeOf(ProjectMilestoneDates::face(*step, m_calendar.now(), m_calendar).date);
    case dateAllowsClearingRole:
        return ProjectMilestoneDates::face(*step, m_calendar.now(), m_calendar).allowsClearing;
    case dateTintRole:
        return ProjectMilestoneDates::tintName(ProjectMilestoneDates::face(*step, m_calendar.now(), m_calendar).tint);
    case toggleTitleRole:
        return step->isCompleted ? QStringLiteral("Mark Incomplete") : QStringLiteral("Mark Complete");
    case offersRemovingDueDateRole:
        return !step->isCompleted && step->dueDate.has_value();
    default:
        return {};
    }
}

QHash<int, QByteArray> ProjectMilestoneListModel::roleNames() const
{
    return {
        {milestoneIdRole, "milestoneId"},
        {titleRole, "title"},
        {descriptionRole, "description"},
        {isCompletedRole, "isCompleted"},
        {completedAtRole, "completedAt"},
        {dueDateRole, "dueDate"},
        {dueDayRole, "dueDay"},
        {dateLabelRole, "dateLabel"},
        {dateRole, "date"},
        {dateAllowsClearingRole, "dateAllowsClearing"},
        {dateTintRole, "dateTint"},
        {toggleTitleRole, "toggleTitle"},
        {offersRemovingDueDateRole, "offersRemovingDueDate"},
    };
}

void ProjectMilestoneListModel::setMilestones(const QList<TrackerStep> &upNext, const QList<TrackerStep> &completed)
{
    const int upNextBefore = m_upNextCount;
    m_upNextCount = static_cast<int>(upNext.size());
    // countChanged serves both properties, so it fires when replaceRows reports a change or the
    // split moved; e.g. completing one of three open milestones keeps the total but takes
    // upNextCount from 3 to 2.
    if (replaceRows(upNext + completed) || upNextBefore != m_upNextCount)
        emit countChanged();
}

void ProjectMilestoneListModel::followDay(MacDayClock &clock)
{
    // Each call adds another connection, so calling it twice redraws twice per day turn.
    connect(&clock, &MacDayClock::startOfTodayChanged, this, &ProjectMilestoneListModel::redrawDayDependentDates);
}

void ProjectMilestoneListModel::redrawDayDependentDates()
{
    // Only an open milestone's due date is told against today.
    const QList<int> dateRoles{dateLabelRole, dateRole, dateAllowsClearingRole, dateTintRole};
    for (int row = 0; row < count(); ++row) {
        const TrackerStep &step = rows().at(row);
        // Completed rows and open rows without a due date are skipped, since their date line does
        // not depend on today.
        if (!step.isCompleted && step.dueDate)
            emit dataChanged(index(row), index(row), dateRoles);
    }
}

#include "moc_ProjectMilestoneListModel.cpp"

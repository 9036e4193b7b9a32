#pragma once

#include "models/TrackerStep.h"
#include "platform/foundation/CalendarContext.h"
#include "viewmodels/common/KeyedListModel.h"

class MacDayClock;

// A project's milestones as the hub lists them: those up next in position order, then the
// completed ones, newest completion first, each with its date line. Rows change by id. GUI thread.
class ProjectMilestoneListModel : public KeyedListModel<TrackerStep, QUuid> {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int upNextCount READ upNextCount NOTIFY countChanged)

public:
    enum Role {
        milestoneIdRole = Qt::UserRole + 1,
        titleRole,
        descriptionRole,
        isCompletedRole,
        completedAtRole,
        dueDateRole,
        // The due day as "yyyy-MM-dd", or empty.
        dueDayRole,
        // The date line: its text, the date its calendar opens on (invalid for today), whether
        // it offers "Clear", and its colour ("secondary", "muted" or "destructive").
        dateLabelRole,
        dateRole,
        dateAllowsClearingRole,
        dateTintRole,
        // The row menu's first item ("Mark Complete" or "Mark Incomplete"), and whether it offers
        // "Remove Due Date" (an open milestone with a due date).
        toggleTitleRole,
        offersRemovingDueDateRole,
    };
    Q_ENUM(Role)

    explicit ProjectMilestoneListModel(QObject *parent = nullptr);
    // The calendar the date lines are told in; its clock decides what is overdue.
    void setCalendar(CalendarContext calendar) { m_calendar = std::move(calendar); }
    // Whether a due date is past is a matter of today, not of the row: when the clock's day turns,
    // the date lines that depend on it redraw, so a milestone turns red at the start of the day
    // after it was due rather than at its next change.
    void followDay(MacDayClock &clock);
    void redrawDayDependentDates();

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(rows().size()); }
    int upNextCount() const { return m_upNextCount; }

    void setMilestones(const QList<TrackerStep> &upNext, const QList<TrackerStep> &completed);

signals:
    void countChanged();

protected:
    QUuid keyOf(const TrackerStep &row) const override { return row.id; }

private:
    int m_upNextCount = 0;
    CalendarContext m_calendar = CalendarContext::system();
};

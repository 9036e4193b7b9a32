/*
 * A QML element that joins the task detail view model to the due date and repeat editor. QML sets
 * viewModel, binds the text and flag properties, and calls the pick and clear methods. Every
 * derived property shares stateChanged, so one emission makes QML reread all of them. The calendar
 * property shares viewModelChanged with viewModel, so QML rereads it whenever the model is
 * replaced. The private writeSchedule carries a date and a frequency together, each of which may
 * be absent.
 */
#pragma once

#include "MacTaskMonthCalendarModel.h"
#include "models/TaskRecurrenceFrequency.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include "viewmodels/tasks/TaskDetailViewModel.h"

// The due date and repeat editor of the panel, for QML: its texts and enabled states from the
// panel's task, and the picks, which it turns into schedule writes only when they change
// something the lock allows. The calendar is made when the editor opens.
class MacTaskDueDateEditorState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TaskDetailViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(MacTaskMonthCalendarModel *calendar READ calendar NOTIFY viewModelChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY stateChanged)
    Q_PROPERTY(QString todayDateText READ todayDateText NOTIFY stateChanged)
    Q_PROPERTY(QString tomorrowDateText READ tomorrowDateText NOTIFY stateChanged)
    Q_PROPERTY(bool isTodaySelected READ isTodaySelected NOTIFY stateChanged)
    Q_PROPERTY(bool isTomorrowSelected READ isTomorrowSelected NOTIFY stateChanged)
    Q_PROPERTY(bool isScheduleLocked READ isScheduleLocked NOTIFY stateChanged)
    Q_PROPERTY(bool isRepeatMenuEnabled READ isRepeatMenuEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool showsClearDate READ showsClearDate NOTIFY stateChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY stateChanged)
    Q_PROPERTY(QString repeatLabel READ repeatLabel NOTIFY stateChanged)
    Q_PROPERTY(bool repeats READ repeats NOTIFY stateChanged)
    Q_PROPERTY(QStringList repeatLabels READ repeatLabels CONSTANT)
    Q_PROPERTY(int repeatIndex READ repeatIndex NOTIFY stateChanged)

public:
    using QObject::QObject;
    ~MacTaskDueDateEditorState() override;

    TaskDetailViewModel *viewModel() const { return m_viewModel.data(); }
    // The getter reads through a QPointer, so it returns null once the view model set here is
    // destroyed.
    void setViewModel(TaskDetailViewModel *model);
    // Returns m_calendar as it stands, null until the calendar is made; QML rereads it on
    // viewModelChanged.
    MacTaskMonthCalendarModel *calendar() const { return m_calendar; }

    QString subtitle() const;
    QString todayDateText() const;
    QString tomorrowDateText() const;
    bool isTodaySelected() const;
    bool isTomorrowSelected() const;
    bool isScheduleLocked() const;
    bool isRepeatMenuEnabled() const;
    bool showsClearDate() const;
    QString hint() const;
    QString repeatLabel() const;
    bool repeats() const;
    // Marked CONSTANT, so QML reads this list once and never rebinds it, unlike repeatIndex, which
    // is renotified with every other state.
    QStringList repeatLabels() const;
    int repeatIndex() const;

    Q_INVOKABLE void pickToday();
    Q_INVOKABLE void pickTomorrow();
    Q_INVOKABLE void pickDay(const QDateTime &day);
    Q_INVOKABLE void chooseRepeat(int index);
    Q_INVOKABLE void clearDate();

signals:
    void viewModelChanged();
    // One signal for all derived properties: any emission re-evaluates every binding on them,
    // whether or not that particular value changed.
    void stateChanged();

private:
    void taskChanged();
    // Both arguments are optional, so a single call can carry a new date, a new frequency, both or
    // neither.
    void writeSchedule(std::optional<Timestamp> date, std::optional<TaskRecurrenceFrequency> frequency);

    // QPointer sets itself to null when the view model is destroyed, so any code reading it must
    // allow for null.
    QPointer<TaskDetailViewModel> m_viewModel;
    // Starts as null and is handed to QML unchanged by calendar().
    MacTaskMonthCalendarModel *m_calendar = nullptr;
};

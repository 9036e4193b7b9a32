/*
 * Holds the due-date editor's state for QML over one TaskDetailViewModel: each getter derives its
 * value from the model's current task and calendar through MacTaskDueDatePresentation, and each
 * pick ends in writeSchedule, which starts the model's setDueDate. setViewModel builds a month
 * calendar model for each view model; its daySelected feeds pickDay, and the model's taskChanged
 * re-anchors that calendar and emits stateChanged so QML reads every getter again. Without a view
 * model most getters return empty or false and no pick writes anything.
 */
#include "MacTaskDueDateEditorState.h"

#include "platform/async/RunToEnd.h"
#include "platform/logging/AppLog.h"
#include "ui/taskdetail/MacTaskDueDatePresentation.h"
#include "viewmodels/tasks/TaskDetailViewModel.h"

using DuePresentation = MacTaskDueDatePresentation;

MacTaskDueDateEditorState::~MacTaskDueDateEditorState() = default;

void MacTaskDueDateEditorState::setViewModel(TaskDetailViewModel *model)
{
    if (model == m_viewModel)
        return;
    // Drops every connection from the old model to this object, so its taskChanged no longer
    // reaches the editor.
    if (m_viewModel)
        disconnect(m_viewModel, nullptr, this, nullptr);
    // The calendar is rebuilt for each model so it starts from that model's calendar and due date;
    // it is created with this object as parent.
    delete m_calendar;
    m_calendar = nullptr;
    m_viewModel = model;
    if (model) {
        const CalendarContext &calendar = model->environment().calendar;
        m_calendar = new MacTaskMonthCalendarModel(
            calendar, DuePresentation::calendarAnchor(model->task().dueDate, calendar), this);
        // A day chosen in the month grid takes the same path as the quick tiles.
        connect(m_calendar, &MacTaskMonthCalendarModel::daySelected, this, &MacTaskDueDateEditorState::pickDay);
        connect(model, &TaskDetailViewModel::taskChanged, this, &MacTaskDueDateEditorState::taskChanged);
    }
    // Both signals are emitted also when the model is cleared, so QML sees the empty state.
    emit viewModelChanged();
    emit stateChanged();
}

void MacTaskDueDateEditorState::taskChanged()
{
    // The calendar follows the due date after any task change, including writes made outside this
    // editor.
    if (m_viewModel && m_calendar)
        m_calendar->syncToSelection(
            DuePresentation::calendarAnchor(m_viewModel->task().dueDate, m_viewModel->environment().calendar));
    emit stateChanged();
}

QString MacTaskDueDateEditorState::subtitle() const
{
    if (!m_viewModel)
        return {};
    const TaskItem &task = m_viewModel->task();
    return DuePresentation::subtitle(task.dueDate, task.recurrenceFrequency, m_viewModel->environment().calendar);
}

QString MacTaskDueDateEditorState::todayDateText() const
{
    return m_viewModel
        ? DuePresentation::todayTile(m_viewModel->task().dueDate, m_viewModel->environment().calendar).dateText
        : QString();
}

QString MacTaskDueDateEditorState::tomorrowDateText() const
{
    return m_viewModel
        ? DuePresentation::tomorrowTile(m_viewModel->task().dueDate, m_viewModel->environment().calendar).dateText
        : QString();
}

bool MacTaskDueDateEditorState::isTodaySelected() const
{
    return m_viewModel
        && DuePresentation::todayTile(m_viewModel->task().dueDate, m_viewModel->environment().calendar).isSelected;
}

bool MacTaskDueDateEditorState::isTomorrowSelected() const
{
    return m_viewModel
        && DuePresentation::tomorrowTile(m_viewModel->task().dueDate, m_viewModel->environment().calendar).isSelected;
}

bool MacTaskDueDateEditorState::isScheduleLocked() const
{
    return m_viewModel && DuePresentation::isScheduleLocked(m_viewModel->task());
}

bool MacTaskDueDateEditorState::isRepeatMenuEnabled() const
{
    // The repeat menu and the clear button both depend on the lock as well as on the due date.
    return m_viewModel && DuePresentation::isRepeatMenuEnabled(m_viewModel->task().dueDate, isScheduleLocked());
}

bool MacTaskDueDateEditorState::showsClearDate() const
{
    return m_viewModel && DuePresentation::showsClearDate(m_viewModel->task().dueDate, isScheduleLocked());
}

QString MacTaskDueDateEditorState::hint() const
{
    // A presentation with no hint shows as an empty text.
    return m_viewModel ? DuePresentation::hint(m_viewModel->task().dueDate, isScheduleLocked()).value_or(QString())
                       : QString();
}

QString MacTaskDueDateEditorState::repeatLabel() const
{
    return DuePresentation::repeatLabel(m_viewModel ? m_viewModel->task().recurrenceFrequency : std::nullopt);
}

bool MacTaskDueDateEditorState::repeats() const
{
    return m_viewModel && m_viewModel->task().recurrenceFrequency.has_value();
}

QStringList MacTaskDueDateEditorState::repeatLabels() const
{
    QStringList labels;
    // Labels keep the order of repeatEntries, so a label's position is the index chooseRepeat
    // takes and repeatIndex returns.
    for (const DuePresentation::RepeatEntry &entry : DuePresentation::repeatEntries())
        labels.append(entry.label);
    return labels;
}

int MacTaskDueDateEditorState::repeatIndex() const
{
    const QList<DuePresentation::RepeatEntry> entries = DuePresentation::repeatEntries();
    const std::optional<TaskRecurrenceFrequency> current =
        m_viewModel ? m_viewModel->task().recurrenceFrequency : std::nullopt;
    for (int index = 0; index < entries.size(); ++index) {
        if (entries.at(index).frequency == current)
            return index;
    }
    // The first entry whose frequency equals the task's wins, comparing optionals so a task that
    // does not repeat matches an entry without a frequency; when none matches the first entry is
    // shown.
    return 0;
}

void MacTaskDueDateEditorState::writeSchedule(std::optional<Timestamp> date,
                                              std::optional<TaskRecurrenceFrequency> frequency)
{
    if (m_viewModel)
        zelvor::async::runInBackground(m_viewModel->setDueDate(date, date ? frequency : std::nullopt),
                                       zelvor::logging::AppLog::ui());
}

void MacTaskDueDateEditorState::pickToday()
{
    // Today is taken from the calendar's current time and then handled like any other picked day.
    if (m_viewModel)
        pickDay(m_viewModel->environment().calendar.now().toQDateTime());
}

void MacTaskDueDateEditorState::pickTomorrow()
{
    if (!m_viewModel)
        return;
    const DuePresentation::QuickTile tile =
        DuePresentation::tomorrowTile(m_viewModel->task().dueDate, m_viewModel->environment().calendar);
    // Tomorrow uses the tile's own date, so the write matches what the tile shows.
    pickDay(tile.date.toQDateTime());
}

void MacTaskDueDateEditorState::pickDay(const QDateTime &day)
{
    // A day that cannot become a Timestamp writes nothing.
    const std::optional<Timestamp> picked = Timestamp::fromQDateTime(day);
    if (!m_viewModel || !picked)
        return;
    const TaskItem &task = m_viewModel->task();
    // datePickToWrite may decline the pick, and then nothing is written; an accepted pick keeps
    // the task's repeat frequency.
    if (const std::optional<Timestamp> noon =
            DuePresentation::datePickToWrite(task, *picked, m_viewModel->environment().calendar))
        writeSchedule(noon, task.recurrenceFrequency);
}

void MacTaskDueDateEditorState::chooseRepeat(int index)
{
    const QList<DuePresentation::RepeatEntry> entries = DuePresentation::repeatEntries();
    // Indices outside the repeat entries, such as -1 from an empty selection, are ignored.
    if (!m_viewModel || index < 0 || index >= entries.size())
        return;
    const TaskItem &task = m_viewModel->task();
    // The due date is kept and only the frequency changes, and only when writesRecurrencePick
    // allows it.
    if (DuePresentation::writesRecurrencePick(task, entries.at(index).frequency))
        writeSchedule(task.dueDate, entries.at(index).frequency);
}

void MacTaskDueDateEditorState::clearDate()
{
    // writeSchedule checks for a view model itself, so clearing without one writes nothing.
    writeSchedule(std::nullopt, std::nullopt);
}

#include "moc_MacTaskDueDateEditorState.cpp"

/*
 * Builds My Home's list as one flat sequence of lines in a fixed order: the trackers section, the
 * personal tasks section followed by the completed area, then one title bar per personal project
 * with that project's tasks. Each section opens with a band line. When a section has nothing to
 * show, it adds one empty line with a message and, for some sections, an action. Task, tracker and
 * project lines carry their id as upper-case text and a key made of a kind prefix plus that id.
 * Nothing is kept between calls: each build reads the model, the view state, the current time and
 * the calendar afresh.
 */
#include "ui/home/MacHomeListRows.h"

#include "platform/foundation/UuidText.h"
#include "store/MacDataStore.h"
#include "ui/home/MacHomePageTexts.h"
#include "viewmodels/home/MacHomeModel.h"
#include "viewmodels/trackers/TrackerCycleRules.h"
#include "viewmodels/trackers/TrackersViewModel.h"

#include <algorithm>

namespace {

using Kind = MacHomeListRow::Kind;

// A count of zero or less becomes -1, which shows no number. For example, 3 trackers give count 3,
// and no trackers give -1, so an empty section's band carries no count.
MacHomeListRow homeBand(const QString &key, const QString &accent, const QString &symbol, const QString &title,
                        qsizetype count)
{
    MacHomeListRow row;
    row.kind = Kind::band;
    row.key = key;
    row.accent = accent;
    row.symbol = symbol;
    row.title = title;
    row.count = count > 0 ? static_cast<int>(count) : -1;
    return row;
}

// Leaving actionTitle and action at their empty defaults gives a message with no button.
MacHomeListRow homeEmpty(const QString &key, const QString &accent, const QString &symbol, const QString &title,
                         const QString &message, const QString &actionTitle = {}, const QString &action = {})
{
    MacHomeListRow row;
    row.kind = Kind::empty;
    row.key = key;
    row.accent = accent;
    row.symbol = symbol;
    row.title = title;
    row.message = message;
    row.actionTitle = actionTitle;
    row.action = action;
    return row;
}

// The prefix separates the completed area's keys ("completed:") from open task keys ("task:").
// Missing completion and priority flags count as false. Only the single task the model has
// expanded gets isExpanded. The passed colour replaces the meta's project colour, and an empty
// colour clears it. A status update preview is looked up only when the environment has a store and
// a current user; otherwise it stays empty.
MacHomeListRow homeTask(const QString &prefix, const TaskItem &task, const MacHomeModel &model, const QString &color)
{
    MacHomeListRow row;
    row.kind = Kind::task;
    row.itemId = UuidText::upper(task.id);
    row.key = prefix + row.itemId;
    row.title = task.title;
    row.isCompleted = task.isCompleted.value_or(false);
    row.isPriority = task.isPriority.value_or(false);
    row.isExpanded = model.expandedTaskId() == task.id;
    row.color = color;
    row.task = task;
    row.meta = model.rowMeta(task);
    row.meta.projectColor = color.isEmpty() ? std::nullopt : std::optional<QString>(color);
    const TaskPageEnvironment &environment = model.environment();
    if (environment.store) {
        if (const std::optional<QUuid> user = environment.currentUserId())
            row.latestUpdatePreview = environment.store->statusUpdatePreview(task.id, *user);
    }
    return row;
}

MacHomeListRow homeTracker(const CycleTracker &tracker, const MacHomeViewState &view, Timestamp now,
                           const CalendarContext &calendar)
{
    MacHomeListRow row;
    row.kind = Kind::tracker;
    row.itemId = UuidText::upper(tracker.id);
    row.key = QStringLiteral("tracker:") + row.itemId;
    row.accent = QStringLiteral("personalTrackers");
    row.title = tracker.name;
    // For a tracker, count holds its target rather than a number of rows.
    row.count = static_cast<int>(tracker.target);
    row.progress = QString::number(tracker.currentCount) + u'/' + QString::number(tracker.target);
    // For example, 2 of a weekly target of 5 gives "2 of 5 <unitLabel> this week". Any cycle other
    // than weekly reads "month".
    row.progressHelp = QString::number(tracker.currentCount) + QStringLiteral(" of ") + QString::number(tracker.target)
        + u' ' + tracker.unitLabel + QStringLiteral(" this ")
        + (tracker.cycle == CycleTracker::Cycle::weekly ? QStringLiteral("week") : QStringLiteral("month"));
    // The target is raised to at least 1 to avoid dividing by zero, and the result is capped at 1.
    // For example, 2 of 5 gives 0.4, 7 of 5 gives 1.0, and 3 of 0 gives 1.0.
    row.ratio = std::min(
        static_cast<double>(tracker.currentCount) / static_cast<double>(std::max<qint64>(tracker.target, 1)), 1.0);
    row.dueLine = TrackerCycleRules::dueLine(tracker, now, calendar);
    const TrackerAttention attention = TrackerCycleRules::attention(tracker, now, calendar);
    row.chip = MacHomePageTexts::attentionChip(attention);
    row.chipTone = MacHomePageTexts::attentionTone(attention);
    row.isHovering = view.hoveredTrackerId == tracker.id;
    // Removing one is offered only when the count is above zero.
    row.canRemove = tracker.currentCount >= 1;
    return row;
}

// With no personal project, the trackers section is left out entirely, band included. With no
// trackers, it shows a band without a count and an empty line with no action.
void homeAppendTrackers(QList<MacHomeListRow> &rows, const MacHomeModel &model, const MacHomeViewState &view,
                        Timestamp now, const CalendarContext &calendar)
{
    if (!model.hasPersonalProjects())
        return;
    const QString accent = QStringLiteral("personalTrackers");
    rows.append(homeBand(QStringLiteral("band:trackers"), accent, QStringLiteral("chart.bar.fill"),
                         QStringLiteral("Personal Trackers"), model.trackers().size()));
    if (model.trackers().isEmpty()) {
        rows.append(
            homeEmpty(QStringLiteral("empty:trackers"), accent, QStringLiteral("chart.bar.fill"),
                      QStringLiteral("No trackers yet"),
                      QStringLiteral("Add a weekly or monthly quota on the web to keep personal work moving.")));
        return;
    }
    for (const CycleTracker &tracker : model.trackers())
        rows.append(homeTracker(tracker, view, now, calendar));
}

// The completed area has four outcomes. With show completed off, it adds nothing. While the
// completed tasks are not yet known, a single loading line stands in for the band. When none
// exist, it adds an empty line and no band. Otherwise it adds an expandable band whose tasks
// follow only while the view has it expanded.
void homeAppendCompleted(QList<MacHomeListRow> &rows, const MacHomeModel &model, const MacHomeViewState &view)
{
    if (!model.showCompleted())
        return;
    if (!model.completedIsKnown()) {
        MacHomeListRow loading;
        loading.kind = Kind::loading;
        loading.key = QStringLiteral("loading:completed");
        loading.title = QStringLiteral("Loading completed tasks");
        rows.append(loading);
        return;
    }
    const QString accent = QStringLiteral("neutral");
    if (model.completedTasks().isEmpty()) {
        rows.append(homeEmpty(QStringLiteral("empty:completed"), accent, QStringLiteral("checkmark.circle"),
                              QStringLiteral("Nothing completed yet"),
                              QStringLiteral("Personal tasks you finish are kept here.")));
        return;
    }
    MacHomeListRow band = homeBand(QStringLiteral("band:completed"), accent, QStringLiteral("checkmark.circle"),
                                   QStringLiteral("Completed"), model.completedTasks().size());
    band.isExpandable = true;
    band.isExpanded = view.isCompletedExpanded;
    band.bandHelp =
        view.isCompletedExpanded ? QStringLiteral("Hide completed tasks") : QStringLiteral("Show completed tasks");
    rows.append(band);
    if (!view.isCompletedExpanded)
        return;
    // The personal bucket's colour is used, or an empty string when there is no bucket or it has
    // no colour; homeTask then clears the meta's project colour.
    const QString color = model.personalBucket() ? model.personalBucket()->color.value_or(QString()) : QString();
    for (const TaskItem &task : model.completedTasks())
        rows.append(homeTask(QStringLiteral("completed:"), task, model, color));
}

// The Tasks band is always added, even with no personal tasks. The eye appears only once a
// personal bucket exists, and its symbol and help follow the show completed setting. The add
// button is disabled while a personal task is being prepared, in line with the guard in
// MacHomePage::requestPersonalTask.
void homeAppendPersonalTasks(QList<MacHomeListRow> &rows, const MacHomeModel &model, const MacHomeViewState &view)
{
    const QString accent = QStringLiteral("personalTasks");
    MacHomeListRow band = homeBand(QStringLiteral("band:tasks"), accent, QStringLiteral("checklist"),
                                   QStringLiteral("Tasks"), model.personalTasks().size());
    band.showsEye = model.personalBucket().has_value();
    band.eyeActive = model.showCompleted();
    band.eyeSymbol = model.showCompleted() ? QStringLiteral("eye") : QStringLiteral("eye.slash");
    band.eyeHelp = model.showCompleted() ? QStringLiteral("Hide completed") : QStringLiteral("Show completed");
    band.addHelp = QStringLiteral("Add a personal task");
    band.addAction = QStringLiteral("addTask");
    band.addEnabled = !view.isPreparingPersonalTask;
    rows.append(band);
    if (model.personalTasks().isEmpty()) {
        rows.append(homeEmpty(QStringLiteral("empty:tasks"), accent, QStringLiteral("checklist"),
                              QStringLiteral("No personal tasks"),
                              QStringLiteral("Use Add task in the title bar to add one just for you."),
                              QStringLiteral("Add task"), QStringLiteral("addTask")));
    } else {
        const QString color = model.personalBucket() ? model.personalBucket()->color.value_or(QString()) : QString();
        for (const TaskItem &task : model.personalTasks())
            rows.append(homeTask(QStringLiteral("task:"), task, model, color));
    }
    // The completed area belongs to this section and comes right after the open personal tasks.
    homeAppendCompleted(rows, model, view);
}

// The Personal Projects band is always added, and its add button carries the "addProject" action.
void homeAppendProjects(QList<MacHomeListRow> &rows, const MacHomeModel &model)
{
    const QString accent = QStringLiteral("personalProjects");
    MacHomeListRow band = homeBand(QStringLiteral("band:projects"), accent, QStringLiteral("folder.fill"),
                                   QStringLiteral("Personal Projects"), model.projectRows().size());
    band.addHelp = QStringLiteral("Add a personal project");
    band.addAction = QStringLiteral("addProject");
    rows.append(band);
    if (model.projectRows().isEmpty()) {
        rows.append(homeEmpty(QStringLiteral("empty:projects"), accent, QStringLiteral("folder.fill"),
                              QStringLiteral("No personal projects"),
                              QStringLiteral("Create a project that only you can see. It stays off the team sidebar."),
                              QStringLiteral("Add project"), QStringLiteral("addProject")));
        return;
    }
    // While a project is being deleted, only that project's add button is disabled, but every
    // project's menu is disabled. This keeps a second menu action from starting during the
    // deletion.
    const std::optional<QUuid> deleting = model.deletingPersonalProjectId();
    for (const MacHomeProjectRow &projectRow : model.projectRows()) {
        const Project &project = projectRow.project;
        MacHomeListRow bar;
        bar.kind = Kind::project;
        bar.itemId = UuidText::upper(project.id);
        bar.key = QStringLiteral("project:") + bar.itemId;
        bar.title = project.name;
        bar.icon = project.icon.value_or(QString());
        bar.color = project.color.value_or(QString());
        // The count is set directly rather than through homeBand, so a project with no tasks keeps
        // 0 rather than -1.
        bar.count = static_cast<int>(projectRow.tasks.size());
        bar.addHelp = QStringLiteral("Add a task to ") + project.name;
        bar.addEnabled = deleting != project.id;
        bar.menuHelp = QStringLiteral("More actions for ") + project.name;
        bar.menuEnabled = !deleting.has_value();
        rows.append(bar);
        if (projectRow.tasks.isEmpty()) {
            // The project id in the key gives each project's empty line its own key.
            rows.append(homeEmpty(QStringLiteral("empty:project:") + bar.itemId, accent, QStringLiteral("folder.fill"),
                                  QStringLiteral("No tasks yet"),
                                  QStringLiteral("Use Add task in the title bar to add the first one.")));
            continue;
        }
        for (const TaskItem &task : projectRow.tasks)
            rows.append(homeTask(QStringLiteral("task:"), task, model, bar.color));
    }
}

} // namespace

namespace MacHomeListRows {

// The order of the three calls is the order of the sections on screen.
QList<MacHomeListRow> build(const MacHomeModel &model, const MacHomeViewState &view, Timestamp now,
                            const CalendarContext &calendar)
{
    QList<MacHomeListRow> rows;
    homeAppendTrackers(rows, model, view, now, calendar);
    homeAppendPersonalTasks(rows, model, view);
    homeAppendProjects(rows, model);
    return rows;
}

} // namespace MacHomeListRows

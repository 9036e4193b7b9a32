/*
 * Flattens the Status Updates groups into a list model with four row kinds. Each section heading
 * is followed, for each of its projects, by a project title row, then a label row for each
 * non-empty bucket with that bucket's task rows after it. setGroups rebuilds every row from an
 * Input and hands the rows to replaceRows. updateTasks rewrites single task rows in place when
 * their keys are already listed and otherwise falls back to a full rebuild. Keys come from row
 * kinds and ids, so a project or task keeps its key across rebuilds.
 */
#include "ui/statusupdates/MacStatusUpdatesListModel.h"

#include "platform/foundation/RawValueTraits.h"
#include "platform/foundation/UuidText.h"
#include "ui/shell/MacListAnchor.h"
#include "ui/statusupdates/MacStatusUpdatesPageTexts.h"
#include "ui/taskpages/MacFilterProjectSection.h"

namespace {

// Keys join the anchor kind's number, the uppercase id text and the bucket with hyphens, so a task
// listed under two buckets gets two distinct keys.
QString keyOfAnchor(const MacListAnchor &anchor)
{
    return QString::number(static_cast<int>(anchor.kind())) + u'-' + UuidText::upper(anchor.id()) + u'-'
        + anchor.bucket();
}

} // namespace

void MacStatusUpdatesListModel::setGroups(const Input &input)
{
    // Sections and their headings' item counts come from makeFilterProjectSections, which is given
    // each group's project and task count.
    const QList<MacFilterProjectSection<StatusUpdatesProjectGroup>> sections = makeFilterProjectSections(
        input.groups, input.organizationName, input.sidebarSections,
        [](const StatusUpdatesProjectGroup &group) -> const Project & { return group.project; },
        [](const StatusUpdatesProjectGroup &group) { return group.taskCount(); });
    QList<MacStatusUpdatesRow> rows;
    for (const auto &section : sections) {
        MacStatusUpdatesRow heading;
        heading.kind = MacStatusUpdatesRow::Kind::section;
        // Heading keys start with "section-", while anchor keys start with a digit, so the two
        // never collide.
        heading.key = QStringLiteral("section-") + section.id;
        heading.sectionLabel = section.label;
        heading.isExternal = section.isExternal;
        heading.count = section.itemCount;
        rows.append(heading);
        const MacProjectPathParent parent = filterSectionParent(section);
        // Only the first project under each heading is flagged.
        bool first = true;
        for (const StatusUpdatesProjectGroup &group : section.entries) {
            appendGroup(rows, group, parent, first, input);
            first = false;
        }
    }
    // countChanged is emitted only when replaceRows reports a change.
    if (replaceRows(rows))
        emit countChanged();
}

void MacStatusUpdatesListModel::appendGroup(QList<MacStatusUpdatesRow> &rows, const StatusUpdatesProjectGroup &group,
                                            const MacProjectPathParent &parent, bool isFirst, const Input &input)
{
    MacStatusUpdatesRow title;
    title.kind = MacStatusUpdatesRow::Kind::project;
    title.key = keyOfAnchor(MacListAnchor::project(group.project.id));
    title.project = group.project;
    title.parent = parent;
    title.count = group.taskCount();
    title.isFirstProject = isFirst;
    rows.append(title);
    // Buckets are visited in allUpdatesBuckets order. An empty bucket adds neither a label nor
    // tasks, while the project title row is added even when every bucket is empty.
    for (MacUpdatesBucket which : allUpdatesBuckets) {
        const QList<TaskItem> &tasks = group.bucket(which);
        if (tasks.isEmpty())
            continue;
        MacStatusUpdatesRow label;
        label.kind = MacStatusUpdatesRow::Kind::bucket;
        // Bucket label keys combine the project id with the bucket's raw value text, so each
        // project's label for a bucket is unique.
        label.key = QStringLiteral("bucket-") + UuidText::upper(group.project.id) + u'-'
            + QString::fromUtf8(rawValue(which).data(), static_cast<qsizetype>(rawValue(which).size()));
        label.project = group.project;
        label.bucket = which;
        label.count = static_cast<int>(tasks.size());
        rows.append(label);
        for (const TaskItem &task : tasks)
            rows.append(taskRow(group.project, which, task, input));
    }
}

MacStatusUpdatesRow MacStatusUpdatesListModel::taskRow(const Project &project, MacUpdatesBucket bucket,
                                                       const TaskItem &task, const Input &input)
{
    MacStatusUpdatesRow row;
    row.kind = MacStatusUpdatesRow::Kind::task;
    row.key = keyOfAnchor(MacListAnchor::updatesTask(task.id, bucket));
    row.project = project;
    row.bucket = bucket;
    row.task = task;
    // Without details, the meta, pipeline flag and preview keep their defaults.
    if (input.details) {
        row.meta = input.details->rowMeta(task);
        row.isInPipeline = input.details->isInPipeline(task);
        row.latestUpdatePreview = input.details->latestUpdatePreview(task);
    }
    // expanded and renaming each name at most one task; a row matches when its task id equals that
    // task.
    row.isExpanded = input.expanded == task.id;
    row.isRenaming = input.renaming == task.id;
    return row;
}

std::optional<MacStatusUpdatesRow> MacStatusUpdatesListModel::listedTaskRow(const QUuid &taskId, const Input &input)
{
    // Searches the input's groups, not the current rows, and returns the first bucket that holds
    // the id, in allUpdatesBuckets order.
    for (const StatusUpdatesProjectGroup &group : input.groups) {
        for (MacUpdatesBucket which : allUpdatesBuckets) {
            for (const TaskItem &task : group.bucket(which)) {
                if (task.id == taskId)
                    return taskRow(group.project, which, task, input);
            }
        }
    }
    return std::nullopt;
}

void MacStatusUpdatesListModel::updateTasks(const QList<QUuid> &taskIds, const Input &input)
{
    for (const QUuid &id : taskIds) {
        const std::optional<MacStatusUpdatesRow> wanted = listedTaskRow(id, input);
        // Any id whose task is gone from the input, or whose key is not among the current rows
        // (for example after moving to another bucket), triggers a full rebuild and ends the loop.
        // The rebuild already covers the remaining ids.
        const int at = wanted ? rowOf(wanted->key) : -1;
        if (at < 0) {
            setGroups(input);
            return;
        }
        // placeRow receives the row's current index and its new content.
        placeRow(at, *wanted);
    }
}

int MacStatusUpdatesListModel::rowOfTask(const QUuid &taskId) const
{
    for (int row = 0; row < rowCount(); ++row) {
        // Returns the first row that carries the task, so for a task in several buckets the
        // earliest listed row wins; -1 when there is none.
        if (rows()[row].task && rows()[row].task->id == taskId)
            return row;
    }
    return -1;
}

QVariant MacStatusUpdatesListModel::data(const QModelIndex &index, int role) const
{
    // A null row means the index is not usable, and the answer is an empty value.
    const MacStatusUpdatesRow *row = rowAt(index);
    if (!row)
        return {};
    switch (role) {
    case keyRole:
        return row->key;
    case kindRole:
        switch (row->kind) {
        case MacStatusUpdatesRow::Kind::section:
            return QStringLiteral("section");
        case MacStatusUpdatesRow::Kind::project:
            return QStringLiteral("project");
        case MacStatusUpdatesRow::Kind::bucket:
            return QStringLiteral("bucket");
        case MacStatusUpdatesRow::Kind::task:
            return QStringLiteral("task");
        }
        // Reached only for a kind value outside the enumerators.
        return {};
    case projectIdRole:
        return UuidText::upper(row->project.id);
    case projectNameRole:
        return row->project.name;
    case projectIconRole:
        return row->project.icon.value_or(QString());
    case projectColorRole:
        return row->project.color.value_or(QString());
    case countRole:
        return row->count;
    case isFirstProjectRole:
        return row->isFirstProject;
    case sectionLabelRole:
        return row->sectionLabel;
    case isExternalRole:
        return row->isExternal;
    case parentLabelRole:
        // Only project rows get a parent here, so headings, bucket labels and tasks give an empty
        // label.
        return row->parent ? QVariant(row->parent->label) : QVariant();
    case parentKindRole:
        return row->parent ? row->parent->kindName() : QString();
    case bucketTitleRole:
        return MacStatusUpdatesPageTexts::bucketTitle(row->bucket);
    case taskIdRole:
        return row->task ? UuidText::upper(row->task->id) : QString();
    case titleRole:
        return row->task ? row->task->title : QString();
    case isCompletedRole:
        // An unset completion or priority counts as false, as does a row with no task.
        return row->task && row->task->isCompleted.value_or(false);
    case isPriorityRole:
        return row->task && row->task->isPriority.value_or(false);
    case isExpandedRole:
        return row->isExpanded;
    case isRenamingRole:
        return row->isRenaming;
    case newTaskHelpRole:
        return QStringLiteral("New task in ") + row->project.name;
    case taskRole:
        return row->task ? QVariant::fromValue(*row->task) : QVariant();
    case metaRole:
        return QVariant::fromValue(row->meta);
    case isInPipelineRole:
        return row->isInPipeline;
    case latestUpdatePreviewRole:
        // Empty when no details were given or the task has no preview.
        return row->latestUpdatePreview ? QVariant::fromValue(*row->latestUpdatePreview) : QVariant();
    default:
        return {};
    }
}

QHash<int, QByteArray> MacStatusUpdatesListModel::roleNames() const
{
    // These names are the properties QML delegates read; the key role is exposed as "rowKey".
    return {
        {keyRole, "rowKey"},
        {kindRole, "kind"},
        {projectIdRole, "projectId"},
        {projectNameRole, "projectName"},
        {projectIconRole, "projectIcon"},
        {projectColorRole, "projectColor"},
        {countRole, "count"},
        {isFirstProjectRole, "isFirstProject"},
        {sectionLabelRole, "sectionLabel"},
        {isExternalRole, "isExternal"},
        {parentLabelRole, "parentLabel"},
        {parentKindRole, "parentKind"},
        {bucketTitleRole, "bucketTitle"},
        {taskIdRole, "taskId"},
        {titleRole, "title"},
        {isCompletedRole, "isCompleted"},
        {isPriorityRole, "isPriority"},
        {isExpandedRole, "isExpanded"},
        {isRenamingRole, "isRenaming"},
        {newTaskHelpRole, "newTaskHelp"},
        {taskRole, "task"},
        {metaRole, "meta"},
        {isInPipelineRole, "isInPipeline"},
        {latestUpdatePreviewRole, "latestUpdatePreview"},
    };
}

#include "moc_MacStatusUpdatesListModel.cpp"

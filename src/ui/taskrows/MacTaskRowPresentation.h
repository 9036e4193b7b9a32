#pragma once

#include "design/MacProjectPathParent.h"
#include "models/Profile.h"
#include "models/TaskItem.h"
#include "platform/foundation/CalendarContext.h"
#include "services/domain/TaskRowMeta.h"
#include "store/MacStatusUpdatePreview.h"

#include <QtCore/QList>
#include <QtCore/QString>

class RelativeTimeFormatter;

#include <optional>

// Everything a task list row shows, derived from the task, what the list knows about it, and the
// current moment. The row view only lays these out.
struct MacTaskRowPresentation {
    struct Inputs {
        TaskItem task;
        TaskRowMeta meta;
        bool showsProject = false;
        std::optional<MacProjectPathParent> projectParent;
        bool isExpanded = false;
        bool isPicked = false;
        std::optional<MacStatusUpdatePreview> latestUpdatePreview;
    };

    bool isCompleted = false;
    bool isPriority = false;
    QString title;

    QString dueText; // upper-cased due label; empty: no due line
    bool isOverdue = false;

    bool showsProjectPath = false;
    QString projectParentLabel; // empty: no parent shown
    QString projectName;
    std::optional<QString> projectIcon;
    std::optional<QString> projectColor;
    QString projectPathAccessibilityLabel;

    bool showsCompletionActor = false;
    QString actorName;
    QString actorInitial;
    std::optional<QString> actorAvatar;
    QString actorLabel; // the pill's accessibility label and tooltip

    QList<Profile> shownAssignees; // the first three
    QString assigneeHelp;          // every assignee

    bool hasNotes = false;
    QString subtaskText; // "2/5"; empty: no subtask label
    bool subtaskAnyDone = false;
    QString subtaskHelp;
    QString updateCountText; // empty: no update label
    QString updateCountHelp;

    QString starSymbol;
    QString starHelp;
    QString checkboxHelp;
    QString pickHelp;

    bool showsPreview = false;
    std::optional<Profile> previewAuthor;
    QString previewAuthorName;
    QString previewTime; // "· 5 min. ago"; empty without a creation time
    QString previewMessage;
    QString previewAccessibilityLabel;

    static MacTaskRowPresentation make(const Inputs &inputs, const CalendarContext &calendar,
                                       const RelativeTimeFormatter &relativeTime);

    // The row's due label ("Tomorrow · Dec 13 · Weekly"), none without a due date or once done.
    static std::optional<QString> dueLabel(const TaskItem &task, const CalendarContext &calendar);
    // Due on a day before today and still open.
    static bool isOverdueTask(const TaskItem &task, const CalendarContext &calendar);
    static QString recurrenceLabel(TaskRecurrenceFrequency frequency);
    // The pill's initial: the first character of the trimmed name, upper-cased; "?" when blank.
    static QString actorInitialOf(const QString &name);
};

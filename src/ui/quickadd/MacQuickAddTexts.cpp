/*
 * Builds the texts the quick-add composer shows and logs as free functions: each takes plain
 * values from the draft (people, a project, dates, flags) and returns one string, with no state of
 * its own. Names fall back from display name or trimmed name to email and then to a fixed word.
 * Date text goes through the given CalendarContext, so the calendar's locale decides the format.
 */
#include "ui/quickadd/MacQuickAddTexts.h"

#include "design/ProfileNames.h"
#include "platform/foundation/UuidText.h"

#include <QtCore/QRegularExpression>

namespace MacQuickAddTexts {

namespace {

// Spaces and tabs, not line breaks.
QString trimmedInline(const std::optional<QString> &text)
{
    // An absent value yields an empty string, which noticeName treats as missing.
    if (!text)
        return {};
    qsizetype start = 0;
    qsizetype end = text->size();
    // Separator_Space covers ordinary and no-break spaces, while line and paragraph separators
    // belong to other categories, so line breaks are kept.
    const auto isInline = [](QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; };
    while (start < end && isInline(text->at(start)))
        ++start;
    // The end scan stops at start, so an all-blank text yields an empty string rather than a
    // negative length.
    while (end > start && isInline(text->at(end - 1)))
        --end;
    return text->mid(start, end - start);
}

// Falls back from name to email to "Unnamed", so the notice never shows an empty name, even for a
// profile that has neither.
QString noticeName(const Profile &person)
{
    const QString name = trimmedInline(person.name);
    if (!name.isEmpty())
        return name;
    const QString email = trimmedInline(person.email);
    return email.isEmpty() ? QStringLiteral("Unnamed") : email;
}

} // namespace

QString removedPeopleNotice(const QList<Profile> &people, const std::optional<Project> &selectedProject)
{
    if (people.isEmpty())
        return {};
    QStringList names;
    for (const Profile &person : people)
        names.append(noticeName(person));
    // Example: Ann, Bob and Cy join as "Ann, Bob and Cy"; a single name stands alone with no
    // "and".
    QString joined = names.last();
    if (names.size() > 1)
        joined = names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
    const bool one = names.size() == 1;
    QString place = QStringLiteral("this project");
    // An organisation name that is present but empty counts as absent, so the text falls back to
    // "this project".
    if (selectedProject && selectedProject->organizationName && !selectedProject->organizationName->isEmpty())
        place = QStringLiteral("this ") + *selectedProject->organizationName + QStringLiteral(" project");
    // One name takes the singular verbs "is" and "was removed"; two or more take "are" and "were
    // removed".
    return joined + (one ? QStringLiteral(" is") : QStringLiteral(" are")) + QStringLiteral(" not on ") + place
        + QStringLiteral(" and ") + (one ? QStringLiteral("was removed") : QStringLiteral("were removed"))
        + QLatin1Char('.');
}

QString assigneeSummary(qsizetype count)
{
    if (count == 0)
        return QStringLiteral("Assign");
    return QString::number(count) + QStringLiteral(" assigned");
}

QString dueLabel(const std::optional<Timestamp> &dueDate, const CalendarContext &calendar)
{
    if (!dueDate)
        return QStringLiteral("Due");
    // Only the calendar day is shown, without the time, formatted through the calendar's locale.
    return calendar.locale().toString(calendar.day(*dueDate), QStringLiteral("MMM d"));
}

bool hasNote(const QString &notes)
{
    // Notes made only of whitespace count as no note.
    return !notes.trimmed().isEmpty();
}

QString noteSummary(const QString &notes)
{
    if (!hasNote(notes))
        return QStringLiteral("Add a note to this task");
    // CRLF is matched as one break ahead of the single-character breaks, so a Windows line end
    // does not yield an extra empty line; the pattern is static, so it compiles only once.
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|[\\n\\v\\f\\r\\x{0085}\\x{2028}\\x{2029}]"));
    // Trimming first and skipping empty parts makes the first part the first line with text, e.g.
    // "Buy milk\n\nthen eggs" gives "Buy milk".
    const QStringList lines = notes.trimmed().split(breaks, Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.first();
}

QString repeatTitle(TaskRecurrenceFrequency frequency)
{
    switch (frequency) {
    case TaskRecurrenceFrequency::daily:
        return QStringLiteral("Daily");
    case TaskRecurrenceFrequency::weekly:
        return QStringLiteral("Weekly");
    case TaskRecurrenceFrequency::biweekly:
        return QStringLiteral("Every two weeks");
    case TaskRecurrenceFrequency::monthly:
        return QStringLiteral("Monthly");
    case TaskRecurrenceFrequency::yearly:
        return QStringLiteral("Yearly");
    }
    // Reached only for a value outside the enum's named cases.
    return {};
}

QString repeatLabel(const std::optional<TaskRecurrenceFrequency> &frequency)
{
    return frequency ? repeatTitle(*frequency) : QStringLiteral("Repeat");
}

QString projectChipHelp(const std::optional<QString> &lockedPersonalLabel,
                        const std::optional<QString> &externalOrganization)
{
    // A locked personal project outranks any external organisation, which is then not mentioned.
    if (lockedPersonalLabel)
        return QStringLiteral("This task will be added to ") + *lockedPersonalLabel + QLatin1Char('.');
    if (externalOrganization)
        return QStringLiteral("This project belongs to ") + *externalOrganization
            + QStringLiteral(". Only its own members can be assigned.");
    return QStringLiteral("Which project this task belongs to");
}

QString assigneeChipHelp(bool laneLocked, bool hasProject)
{
    if (laneLocked)
        return QStringLiteral("The Pipeline lane owner is assigned to this task.");
    return hasProject ? QStringLiteral("Who is doing this") : QStringLiteral("Choose a project first");
}

QString repeatHelp(bool hasDueDate)
{
    return hasDueDate ? QStringLiteral("How often this task comes back") : QStringLiteral("Set a due date first");
}

QString laneChipLabel(const Profile &person, bool isViewer)
{
    if (isViewer)
        return QStringLiteral("My Pipeline");
    const QString name = profile_names::displayName(person);
    // Example: "Ann Lee" gives "Ann"; a name with no non-space characters is returned as it is.
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.isEmpty() ? name : words.first();
}

QString laneChipHelp(const Profile &person, bool isViewer, bool isLockOwner)
{
    // "My" for the viewer, otherwise the display name with a possessive, e.g. "Ann Lee's".
    const QString owner = isViewer ? QStringLiteral("My") : profile_names::displayName(person) + QStringLiteral("'s");
    if (isLockOwner)
        return QStringLiteral("This task will be added to ") + owner + QStringLiteral(" lane.");
    return QStringLiteral("Goes to the bottom of ") + owner + QStringLiteral(" lane. Click to clear.");
}

QString projectSuggestionDetail(const Project &project, const std::optional<QString> &externalOrganization)
{
    if (externalOrganization)
        return QStringLiteral("Put this task in ") + project.name + QStringLiteral(", which belongs to ")
            + *externalOrganization + QStringLiteral(". Only its own members can be assigned.");
    return QStringLiteral("Put this task in ") + project.name;
}

QString failedPlacements(int count)
{
    return QStringLiteral("Task created, but ") + QString::number(count)
        + QStringLiteral(" pipeline placement(s) failed.");
}

QString createdLogLine(const TaskItem &task, const CalendarContext &calendar)
{
    QString due = QStringLiteral("none");
    if (task.dueDate) {
        const QDateTime local = calendar.localDateTime(*task.dueDate);
        due = calendar.locale().toString(local.date(), QLocale::ShortFormat) + QLatin1Char(' ')
            + calendar.locale().toString(local.time(), QLocale::ShortFormat);
    }
    // The frequency is logged as its raw value, converted from UTF-8 with an explicit size, so no
    // terminating null is needed.
    const QString repeats = task.recurrenceFrequency
        ? QString::fromUtf8(rawValue(*task.recurrenceFrequency).data(),
                            qsizetype(rawValue(*task.recurrenceFrequency).size()))
        : QStringLiteral("never");
    // A missing position logs as -1.0 and missing assignees as 0, so every line has the same
    // shape; a position of 3 is written as "3.0".
    return QStringLiteral("macOS quick add created %1 in project %2 at position %3, %4 assignee(s), due %5, repeats %6")
        .arg(UuidText::upper(task.id), UuidText::upper(task.projectId),
             QString::number(task.position.value_or(-1), 'f', 1),
             QString::number(task.assigneeIds ? task.assigneeIds->size() : 0), due, repeats);
}

} // namespace MacQuickAddTexts

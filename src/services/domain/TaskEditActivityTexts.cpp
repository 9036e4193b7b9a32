/*
 * Builds the short activity texts for task edits by decoding the old and new column texts through
 * TaskListTexts and comparing them. Subtasks are compared by position, notes as multisets of
 * lines, links by a lower-cased normalised URL key, and assignees by id membership. Free text is
 * shortened by compactActivityText behind a fixed prefix, so the update feed's patterns can match
 * the text and quote it back. Nothing here writes anything; an unchanged field gives none or an
 * empty list.
 */
#include "services/domain/TaskEditActivityTexts.h"

#include "services/domain/CompactActivityText.h"
#include "services/domain/LinkRules.h"
#include "services/domain/TaskListTexts.h"
#include "services/domain/TextTrimming.h"

#include "platform/foundation/RawValueTraits.h"

#include <QtCore/QSet>

namespace {

// Only the user text after the prefix is shortened, so the prefix stays exactly as the feed's
// patterns expect it.
QString withCompactText(const char *prefix, const QString &text)
{
    return QString::fromUtf8(prefix) + compactActivityText(text);
}

// Two addresses that differ only in letter case, after normalising, count as the same link.
QString linkKey(const LinkEntry &link)
{
    return normalizedLinkURL(link.url).toLower();
}

// Label used in the text: the whitespace-trimmed stored title when it is not blank, else the URL's
// host label, else the raw URL.
QString linkLabel(const LinkEntry &link)
{
    if (link.title) {
        const QString title = whitespaceTrimmed(*link.title);
        if (!title.isEmpty())
            return title;
    }
    return linkHostLabel(link.url).value_or(link.url);
}

// The first entry of each key, in list order.
QList<LinkEntry> firstOfEachKey(const QList<LinkEntry> &links, QSet<QString> *keys)
{
    // keys collects every key seen, so later duplicates are skipped; the caller then reuses the
    // filled set as its membership test.
    QList<LinkEntry> unique;
    for (const LinkEntry &link : links) {
        const QString key = linkKey(link);
        if (keys->contains(key))
            continue;
        keys->insert(key);
        unique.append(link);
    }
    return unique;
}

} // namespace

std::optional<QString> taskRenameText(const QString &oldTitle, const QString &newTitle)
{
    const QString title = fullyTrimmed(newTitle);
    // The trimmed new title is compared with the old title as stored, and a blank new title gives
    // no text rather than a rename to nothing.
    if (title.isEmpty() || title == oldTitle)
        return std::nullopt;
    return withCompactText("renamed task to: ", title);
}

QStringList subtaskChangeTexts(const std::optional<QString> &oldSubtasks, const std::optional<QString> &newSubtasks)
{
    // A malformed column decodes as an empty list, so an unreadable old checklist makes every new
    // entry read as added.
    const QList<Subtask> before = decodeSubtasks(oldSubtasks);
    const QList<Subtask> after = decodeSubtasks(newSubtasks);
    QStringList texts;
    // Compared by index, so inserting at the front reads as renames. Example: before [a, b], after
    // [x, a, b] gives "renamed subtask to: x", "renamed subtask to: a", "added subtask: b".
    for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i) {
        if (i >= before.size()) {
            texts.append(withCompactText("added subtask: ", after.at(i).text));
            continue;
        }
        if (i >= after.size()) {
            texts.append(withCompactText("removed subtask: ", before.at(i).text));
            continue;
        }
        const Subtask &old = before.at(i);
        const Subtask &now = after.at(i);
        if (old.text != now.text)
            texts.append(withCompactText("renamed subtask to: ", now.text));
        // A position whose text and done flag both changed yields two texts, the rename first; the
        // completion text names the new text.
        if (old.done != now.done)
            texts.append(withCompactText(now.done ? "completed subtask: " : "reopened subtask: ", now.text));
    }
    return texts;
}

QStringList noteChangeTexts(const std::optional<QString> &oldNotes, const std::optional<QString> &newNotes)
{
    const QStringList before = noteLines(oldNotes);
    const QStringList after = noteLines(newNotes);

    // remaining counts each old line; a new line consumes one old copy while its count is
    // positive, so duplicates pair one by one. Example: old [a, a, b], new [a, c] gives "added
    // note: c", then "removed note: a", "removed note: b".
    QHash<QString, int> remaining;
    for (const QString &line : before)
        ++remaining[line];

    QStringList added;
    for (const QString &line : after) {
        int &count = remaining[line];
        if (count > 0)
            --count;
        else
            added.append(withCompactText("added note: ", line));
    }
    QStringList removed;
    // Leftover counts are the unmatched old copies; walking the old list reports each one once, in
    // old order, starting with its earliest occurrence.
    for (const QString &line : before) {
        int &count = remaining[line];
        if (count > 0) {
            --count;
            removed.append(withCompactText("removed note: ", line));
        }
    }
    return added + removed;
}

QStringList linkChangeTexts(const std::optional<QString> &oldLinks, const std::optional<QString> &newLinks)
{
    // Each set ends up holding every key of its list, while before and after keep only each key's
    // first entry, so duplicate links never produce extra texts.
    QSet<QString> oldKeys;
    QSet<QString> newKeys;
    const QList<LinkEntry> before = firstOfEachKey(parseTaskLinks(oldLinks), &oldKeys);
    const QList<LinkEntry> after = firstOfEachKey(parseTaskLinks(newLinks), &newKeys);

    QStringList texts;
    for (const LinkEntry &link : after) {
        if (!oldKeys.contains(linkKey(link)))
            texts.append(withCompactText("added link: ", linkLabel(link)));
    }
    for (const LinkEntry &link : before) {
        if (!newKeys.contains(linkKey(link)))
            texts.append(withCompactText("removed link: ", linkLabel(link)));
    }
    return texts;
}

std::optional<QString> dueDateChangeText(const std::optional<Timestamp> &oldDueDate,
                                         const std::optional<Timestamp> &newDueDate)
{
    // Two empty optionals or two equal timestamps give no text; moving one date to another reads
    // as "set due date on", the same as setting a first date.
    if (oldDueDate == newDueDate)
        return std::nullopt;
    if (!newDueDate)
        return QStringLiteral("removed due date from");
    return QStringLiteral("set due date on");
}

std::optional<QString> recurrenceChangeText(const std::optional<TaskRecurrenceFrequency> &oldFrequency,
                                            const std::optional<TaskRecurrenceFrequency> &newFrequency)
{
    if (oldFrequency == newFrequency)
        return std::nullopt;
    if (!newFrequency)
        return QStringLiteral("removed recurrence from");
    // rawValue gives the enum's raw string, which is copied as UTF-8 after the prefix.
    const std::string_view raw = rawValue(*newFrequency);
    return QStringLiteral("set recurrence to ") + QString::fromUtf8(raw.data(), qsizetype(raw.size()));
}

QString activityPersonName(const QUuid &userId, const QHash<QUuid, Profile> &profilesById)
{
    const auto found = profilesById.constFind(userId);
    // An unknown id, a missing name, or a name that trims to empty all read as "Someone".
    if (found == profilesById.cend() || !found->name)
        return QStringLiteral("Someone");
    const QString name = fullyTrimmed(*found->name);
    return name.isEmpty() ? QStringLiteral("Someone") : name;
}

QStringList assigneeChangeTexts(const QList<QUuid> &oldAssigneeIds, const QList<QUuid> &newAssigneeIds,
                                const QUuid &actorId, const QHash<QUuid, Profile> &profilesById)
{
    QStringList texts;
    // Membership is a linear QList scan, and an id listed twice in the new list but absent from
    // the old one yields two texts.
    for (const QUuid &id : newAssigneeIds) {
        if (oldAssigneeIds.contains(id))
            continue;
        // The actor's own change uses the fixed "themselves" wording, which the feed matches as a
        // fixed rule; anyone else becomes "assigned NAME to", which the feed matches by pattern.
        texts.append(id == actorId
                         ? QStringLiteral("assigned themselves to")
                         : QStringLiteral("assigned ") + activityPersonName(id, profilesById) + QStringLiteral(" to"));
    }
    for (const QUuid &id : oldAssigneeIds) {
        if (newAssigneeIds.contains(id))
            continue;
        texts.append(id == actorId
                         ? QStringLiteral("removed themselves from")
                         : QStringLiteral("removed ") + activityPersonName(id, profilesById) + QStringLiteral(" from"));
    }
    return texts;
}

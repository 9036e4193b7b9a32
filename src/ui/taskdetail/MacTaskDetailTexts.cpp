/*
 * Maps a section kind to its fixed English texts through one helper, pick, which chooses among
 * three strings by kind and yields an empty string for any other kind. The other methods build
 * labels and row keys by joining fixed words to the text they are given, with no state of their
 * own.
 */
#include "ui/taskdetail/MacTaskDetailTexts.h"

#include "platform/foundation/UuidText.h"

#include <optional>

namespace {

enum class ItemKind { subtask, note, link };

// The comparison is exact and case-sensitive, so "Subtask" or "notes" count as unknown kinds.
std::optional<ItemKind> kindOf(const QString &kind)
{
    if (kind == u"subtask")
        return ItemKind::subtask;
    if (kind == u"note")
        return ItemKind::note;
    if (kind == u"link")
        return ItemKind::link;
    return std::nullopt;
}

// The text for each kind, or an empty text for an unknown one.
QString pick(const QString &kind, const char16_t *subtask, const char16_t *note, const char16_t *link)
{
    const std::optional<ItemKind> item = kindOf(kind);
    if (!item)
        return {};
    switch (*item) {
    case ItemKind::subtask:
        return QString::fromUtf16(subtask);
    case ItemKind::note:
        return QString::fromUtf16(note);
    case ItemKind::link:
        return QString::fromUtf16(link);
    }
    // Reached only for a value outside the three enumerators; the switch returns for each of them.
    return {};
}

} // namespace

QString MacTaskDetailTexts::sectionTitle(const QString &kind) const
{
    return pick(kind, u"Subtasks", u"Notes", u"Links");
}

QString MacTaskDetailTexts::sectionSymbol(const QString &kind) const
{
    return pick(kind, u"checklist", u"doc.text", u"link");
}

QString MacTaskDetailTexts::addHelp(const QString &kind) const
{
    return pick(kind, u"Add a subtask", u"Add a note", u"Add a link");
}

QString MacTaskDetailTexts::addPlaceholder(const QString &kind) const
{
    // The link rows show a URL prefix where the other kinds show a sentence.
    return pick(kind, u"Add a subtask", u"Add a note", u"https://");
}

QString MacTaskDetailTexts::addRowSymbol(const QString &kind) const
{
    return pick(kind, u"circle", u"doc.text", u"link");
}

QString MacTaskDetailTexts::editPlaceholder(const QString &kind) const
{
    return pick(kind, u"Subtask", u"Note", u"https://");
}

QString MacTaskDetailTexts::editMenuTitle(const QString &kind) const
{
    return pick(kind, u"Edit Subtask…", u"Edit Note…", u"Edit Link…");
}

QString MacTaskDetailTexts::deleteMenuTitle(const QString &kind) const
{
    return pick(kind, u"Delete Subtask…", u"Delete Note…", u"Delete Link…");
}

QString MacTaskDetailTexts::editHelp(const QString &kind) const
{
    return pick(kind, u"Edit subtask", u"Edit note", u"Edit link");
}

QString MacTaskDetailTexts::deleteHelp(const QString &kind) const
{
    return pick(kind, u"Delete subtask", u"Delete note", u"Delete link");
}

QString MacTaskDetailTexts::itemKey(const QString &kind, int index) const
{
    // For example ("note", 2) gives "note:2"; even an empty kind gives ":2", so the key is not
    // empty.
    return kind + u':' + QString::number(index);
}

QString MacTaskDetailTexts::updateKey(const QString &updateId) const
{
    // The id is written in upper case, so the same UUID typed in either case gives the same key;
    // text that does not parse is kept as given, so "abc" gives "update:abc".
    const std::optional<QUuid> id = UuidText::parse(updateId);
    return QStringLiteral("update:") + (id ? UuidText::upper(*id) : updateId);
}

QString MacTaskDetailTexts::assigneeHelp(const QString &name, bool isSelected) const
{
    // A selected person's help reads "Remove " plus the name, the same text as the remove button;
    // otherwise it reads "Assign " plus the name.
    return isSelected ? removeAssigneeHelp(name) : QStringLiteral("Assign ") + name;
}

QString MacTaskDetailTexts::removeAssigneeHelp(const QString &name) const
{
    return QStringLiteral("Remove ") + name;
}

QString MacTaskDetailTexts::previewAttachmentHelp(const QString &fileName) const
{
    return QStringLiteral("Preview ") + fileName;
}

QString MacTaskDetailTexts::removeAttachmentHelp(const QString &fileName) const
{
    return QStringLiteral("Remove ") + fileName;
}

QString MacTaskDetailTexts::attachmentErrorName(const QString &message) const
{
    return QStringLiteral("Attachment error: ") + message;
}

QString MacTaskDetailTexts::updateErrorName(const QString &message) const
{
    return QStringLiteral("Update error: ") + message;
}

QString MacTaskDetailTexts::updateTimeLabel(const QString &timeText) const
{
    // An empty time gives an empty label, so no lone separator dot is shown.
    return timeText.isEmpty() ? QString() : QStringLiteral("· ") + timeText;
}

QString MacTaskDetailTexts::dueDateChoiceName(const QString &title, const QString &dateText) const
{
    return title + QStringLiteral(", ") + dateText;
}

QString MacTaskDetailTexts::subtaskToggleHelp(bool isDone) const
{
    return isDone ? QStringLiteral("Mark subtask not done") : QStringLiteral("Mark subtask done");
}

QString MacTaskDetailTexts::pingTitle(bool isPinging) const
{
    return isPinging ? QStringLiteral("Pinging…") : QStringLiteral("Ping");
}

QString MacTaskDetailTexts::activityToggleHelp(bool isOpen) const
{
    return isOpen ? QStringLiteral("Hide activity") : QStringLiteral("Show activity");
}

QString MacTaskDetailTexts::calendarDayDescription(bool isSelected) const
{
    return isSelected ? QStringLiteral("Selected") : QString();
}

QString MacTaskDetailTexts::previewUnavailableMessage(const QString &previewKind) const
{
    // Only the exact kind "external" gets the message that points to the desktop application;
    // every other kind gets the general one.
    if (previewKind == u"external")
        return QStringLiteral(
            "This file cannot be shown here. You can open it with your desktop's default application.");
    return QStringLiteral("This file cannot be previewed.");
}

#include "moc_MacTaskDetailTexts.cpp"

/*
 * Words the panel's delete confirmation. ofUpdate builds one for a status update, and title and
 * message form the dialog from the target's kind and the stored text.
 */
#include "ui/taskdetail/MacPanelDeletion.h"

MacPanelDeletion MacPanelDeletion::ofUpdate(const StatusUpdate &update)
{
    const QString message = update.message.value_or(QString());
    // An update with no message, or an empty one, is quoted as "this update".
    return {MacPanelEditTarget::update(update.id), update, message.isEmpty() ? QStringLiteral("this update") : message};
}

QString MacPanelDeletion::title() const
{
    switch (target.kind) {
    case MacPanelEditTarget::Kind::subtask:
        return QStringLiteral("Delete this subtask?");
    case MacPanelEditTarget::Kind::note:
        return QStringLiteral("Delete this note?");
    case MacPanelEditTarget::Kind::link:
        return QStringLiteral("Delete this link?");
    case MacPanelEditTarget::Kind::update:
        return QStringLiteral("Delete this update?");
    }
    // Reached only for a kind outside the enumerators, which gives an empty title.
    return {};
}

QString MacPanelDeletion::message() const
{
    // Example: the text Call back gives “Call back” will be removed. This cannot be undone.
    return QStringLiteral("\u201C") + text + QStringLiteral("\u201D will be removed. This cannot be undone.");
}

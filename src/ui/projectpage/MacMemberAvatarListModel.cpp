/*
 * Serves member avatar rows to QML by role: raw profile fields, labels built by the avatar stack's
 * static helpers, and per-row flags computed by whoever builds the rows. setRows hands the list to
 * the keyed base, which matches rows by id, and count is announced only when that replacement
 * returns true.
 */
#include "ui/projectpage/MacMemberAvatarListModel.h"

#include "design/ProfileNames.h"
#include "ui/projectpage/MacMemberAvatarStack.h"

namespace {

QVariant avatarListText(const std::optional<QString> &text)
{
    // An absent optional becomes an invalid QVariant, so QML reads undefined instead of an empty
    // string.
    return text ? QVariant(*text) : QVariant();
}

} // namespace

QVariant MacMemberAvatarListModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid indexes and rows past the end, so an index kept from before a shrink yields
    // an empty variant.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const MacMemberAvatarRow &row = rows().at(index.row());
    const Profile &person = row.person;
    switch (role) {
    case personIdRole:
        return row.id;
    case nameRole:
        return avatarListText(person.name);
    case emailRole:
        return avatarListText(person.email);
    case avatarRole:
        return avatarListText(person.avatar);
    case displayNameRole:
        // Unlike name, these derived texts never come back empty-valued; they fall back through
        // the display name helpers.
        return profile_names::displayName(person);
    case hoverLabelRole:
        return MacMemberAvatarStack::hoverLabel(person);
    case canRemoveRole:
        return row.canRemove;
    case showsRemoveButtonRole:
        return row.showsRemoveButton;
    case removeItemTextRole:
        return MacMemberAvatarStack::removeItemText(person);
    case removeButtonHelpRole:
        return MacMemberAvatarStack::removeButtonHelp(person);
    case badgeRole:
        return row.badge;
    default:
        return {};
    }
}

QHash<int, QByteArray> MacMemberAvatarListModel::roleNames() const
{
    // These are the names QML delegates read; each must stay paired with its Role value.
    return {
        {personIdRole, "personId"},
        {nameRole, "name"},
        {emailRole, "email"},
        {avatarRole, "avatar"},
        {displayNameRole, "displayName"},
        {hoverLabelRole, "hoverLabel"},
        {canRemoveRole, "canRemove"},
        {showsRemoveButtonRole, "showsRemoveButton"},
        {removeItemTextRole, "removeItemText"},
        {removeButtonHelpRole, "removeButtonHelp"},
        {badgeRole, "badge"},
    };
}

void MacMemberAvatarListModel::setRows(const QList<MacMemberAvatarRow> &next)
{
    // No countChanged when replaceRows returns false, so identical input does not wake count
    // bindings.
    if (replaceRows(next))
        emit countChanged();
}

#include "moc_MacMemberAvatarListModel.cpp"

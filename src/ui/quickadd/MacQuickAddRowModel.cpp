#include "ui/quickadd/MacQuickAddRowModel.h"

#include <QtCore/QSet>

void MacQuickAddRowModel::setRows(const QList<MacQuickAddRow> &rows)
{
    const qsizetype before = count();
    QSet<QString> held;
    held.reserve(before);
    for (const MacQuickAddRow &row : this->rows())
        held.insert(row.key);
    qsizetype kept = 0;
    for (const MacQuickAddRow &row : rows)
        kept += held.contains(row.key) ? 1 : 0;
    // A list mostly of new rows (another word's suggestions) is swapped whole: placing a thousand
    // new rows one by one would scan the old ones for each. So is a long list that loses most of
    // its rows (a longer word narrowing it): taking hundreds of scattered rows out one run at a
    // time shifts the rows behind each run again and again.
    const bool mostlyNew = rows.size() > 32 && kept * 2 < rows.size();
    const bool mostlyGone = before > 32 && kept * 2 < before;
    if (mostlyNew || mostlyGone)
        resetRows(rows);
    else
        replaceRows(rows);
    if (count() != before)
        emit countChanged();
}

QVariant MacQuickAddRowModel::data(const QModelIndex &index, int role) const
{
    const MacQuickAddRow *row = rowAt(index);
    if (!row)
        return {};
    switch (role) {
    case KeyRole:
        return row->key;
    case TextRole:
        return row->text;
    case DetailRole:
        return row->detail;
    case SymbolRole:
        return row->symbol;
    case BadgeRole:
        return row->badge;
    case DotColorRole:
        return row->dotColor;
    case SectionRole:
        return row->section;
    case IsFirstInSectionRole:
        return row->isFirstInSection;
    case IsSelectedRole:
        return row->isSelected;
    case IsInteractiveRole:
        return row->isInteractive;
    case UsesRouteGlyphRole:
        return row->usesRouteGlyph;
    case ShowsFullLabelRole:
        return row->showsFullLabel;
    case IsPersonRole:
        return row->isPerson;
    case PersonNameRole:
        return row->personName;
    case PersonEmailRole:
        return row->personEmail;
    case PersonAvatarRole:
        return row->personAvatar;
    default:
        return {};
    }
}

QHash<int, QByteArray> MacQuickAddRowModel::roleNames() const
{
    return {
        {KeyRole, "key"},
        {TextRole, "label"},
        {DetailRole, "detail"},
        {SymbolRole, "symbol"},
        {BadgeRole, "badge"},
        {DotColorRole, "dotColor"},
        {SectionRole, "section"},
        {IsFirstInSectionRole, "isFirstInSection"},
        {IsSelectedRole, "isSelected"},
        {IsInteractiveRole, "isInteractive"},
        {UsesRouteGlyphRole, "usesRouteGlyph"},
        {ShowsFullLabelRole, "showsFullLabel"},
        {IsPersonRole, "isPerson"},
        {PersonNameRole, "personName"},
        {PersonEmailRole, "personEmail"},
        {PersonAvatarRole, "personAvatar"},
    };
}

#include "moc_MacQuickAddRowModel.cpp"

/*
 * A flat Qt list model over MacCycleTrackerListEntry values, exposing entry fields and text built
 * by MacCycleTrackerRowPresentation under the role names QML reads. setEntries reconciles the
 * current rows with a new list by key: it removes the rows that went, then moves, inserts or
 * updates rows in the new order. This way views keep their delegates and scroll position instead
 * of going through a full reset. trackerEntry finds a tracker row by the tracker's id.
 */
#include "ui/trackers/MacCycleTrackerListModel.h"

#include "platform/foundation/UuidText.h"
#include "ui/trackers/MacCycleTrackerRowPresentation.h"

#include <QtCore/QSet>

namespace {

// The tracker case breaks out to the final return, so any value outside the enum also reads as
// "tracker".
QString kindText(MacCycleTrackerListEntry::Kind kind)
{
    switch (kind) {
    case MacCycleTrackerListEntry::Kind::section:
        return QStringLiteral("section");
    case MacCycleTrackerListEntry::Kind::project:
        return QStringLiteral("project");
    case MacCycleTrackerListEntry::Kind::tracker:
        break;
    }
    return QStringLiteral("tracker");
}

// A linear search that starts at from, because the rows before it are already in their final
// place.
qsizetype indexOfKey(const QList<MacCycleTrackerListEntry> &entries, const QString &key, qsizetype from)
{
    for (qsizetype i = from; i < entries.size(); ++i) {
        if (entries[i].key == key)
            return i;
    }
    return -1;
}

} // namespace

MacCycleTrackerListModel::MacCycleTrackerListModel(QObject *parent) : QAbstractListModel(parent)
{
}

// Rows are matched only by key, so the reconciliation relies on keys differing within one list.
void MacCycleTrackerListModel::setEntries(const QList<MacCycleTrackerListEntry> &entries)
{
    const qsizetype before = m_entries.size();
    QSet<QString> wanted;
    for (const MacCycleTrackerListEntry &entry : entries)
        wanted.insert(entry.key);
    // Rows that went, from the bottom so the indexes above stay put.
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i) {
        if (wanted.contains(m_entries[i].key))
            continue;
        beginRemoveRows({}, static_cast<int>(i), static_cast<int>(i));
        m_entries.removeAt(i);
        endRemoveRows();
    }
    // Then walk the new order: a row in place is updated, one further down moves up, a new one
    // is inserted.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // After the removals every old row has a wanted key, so found is either -1 for a new row
        // or at least i. E.g. old [A,B,C] and new [C,A]: B is removed, giving [A,C]; at i = 0, C
        // is found at 1 and moved up, giving [C,A]; at i = 1, A is already in place.
        const qsizetype found = indexOfKey(m_entries, entries[i].key, i);
        if (found == i) {
            if (!(m_entries[i] == entries[i])) {
                m_entries[i] = entries[i];
                emit dataChanged(index(static_cast<int>(i)), index(static_cast<int>(i)));
            }
            continue;
        }
        if (found > i) {
            // The destination i is the row the moved one will sit before. Because found > i, the
            // row always moves up, which beginMoveRows accepts.
            beginMoveRows({}, static_cast<int>(found), static_cast<int>(found), {}, static_cast<int>(i));
            m_entries.move(found, i);
            endMoveRows();
            if (!(m_entries[i] == entries[i])) {
                m_entries[i] = entries[i];
                emit dataChanged(index(static_cast<int>(i)), index(static_cast<int>(i)));
            }
            continue;
        }
        // found is -1 here, so the key is new and the row is inserted at its final position.
        beginInsertRows({}, static_cast<int>(i), static_cast<int>(i));
        m_entries.insert(i, entries[i]);
        endInsertRows();
    }
    // Only removals and insertions change the size, so a pure reorder, or as many insertions as
    // removals, emits no countChanged.
    if (m_entries.size() != before)
        emit countChanged();
}

// The returned pointer points into m_entries and must not be kept past the next setEntries.
const MacCycleTrackerListEntry *MacCycleTrackerListModel::trackerEntry(const QUuid &id) const
{
    for (const MacCycleTrackerListEntry &entry : m_entries) {
        if (entry.kind == MacCycleTrackerListEntry::Kind::tracker && entry.tracker.id == id)
            return &entry;
    }
    return nullptr;
}

int MacCycleTrackerListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant MacCycleTrackerListModel::data(const QModelIndex &index, int role) const
{
    // Invalid indexes and indexes with a parent give an empty QVariant instead of reading outside
    // the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MacCycleTrackerListEntry &entry = m_entries[index.row()];
    using P = MacCycleTrackerRowPresentation;
    switch (role) {
    case kindRole:
        return kindText(entry.kind);
    case keyRole:
        return entry.key;
    case entryIdRole:
        // Tracker rows give the tracker's id; section and project rows give their projectId, which
        // a section leaves at its default.
        return entry.kind == MacCycleTrackerListEntry::Kind::tracker ? UuidText::upper(entry.tracker.id)
                                                                     : UuidText::upper(entry.projectId);
    case titleRole:
        return entry.title;
    case countRole:
        return entry.count;
    case isExternalRole:
        return entry.isExternal;
    case parentLabelRole:
        return entry.parentLabel;
    case parentKindRole:
        return entry.parentKind;
    case projectIconRole:
        return entry.projectIcon.value_or(QString());
    case projectIdRole:
        return UuidText::upper(entry.projectId);
    case projectColorRole:
        // An unset colour is returned as a null QVariant for QML, whereas an unset icon becomes an
        // empty string.
        return entry.projectColor ? QVariant(*entry.projectColor) : QVariant();
    case nameRole:
        return entry.tracker.name;
    case countTextRole:
        return P::countText(entry.tracker);
    case countHelpRole:
        return P::countHelp(entry.tracker);
    case progressRole:
        return P::progress(entry.tracker);
    case progressValueRole:
        return P::progressValueText(entry.tracker);
    case dueLineRole:
        return entry.dueLine;
    case chipTextRole:
        return P::chipText(entry.attention, entry.showsOnTrack);
    case chipHexRole:
        return P::chipHex(entry.attention);
    case canRemoveRole:
        // True only when there is at least one count to take away.
        return entry.tracker.currentCount >= 1;
    case addHelpRole:
        return P::addHelp(entry.tracker.name);
    case optionsLabelRole:
        return P::optionsLabel(entry.tracker.name);
    case isFirstInSectionRole:
        return entry.isFirstInSection;
    default:
        return {};
    }
}

// These names are the properties QML delegates read; each key must be one of the role values that
// data() handles.
QHash<int, QByteArray> MacCycleTrackerListModel::roleNames() const
{
    return {
        {kindRole, "kind"},
        {keyRole, "key"},
        {entryIdRole, "entryId"},
        {titleRole, "title"},
        {countRole, "count"},
        {isExternalRole, "isExternal"},
        {parentLabelRole, "parentLabel"},
        {parentKindRole, "parentKind"},
        {projectIconRole, "projectIcon"},
        {projectIdRole, "projectId"},
        {projectColorRole, "projectColor"},
        {nameRole, "name"},
        {countTextRole, "countText"},
        {countHelpRole, "countHelp"},
        {progressRole, "progress"},
        {progressValueRole, "progressValue"},
        {dueLineRole, "dueLine"},
        {chipTextRole, "chipText"},
        {chipHexRole, "chipHex"},
        {canRemoveRole, "canRemove"},
        {addHelpRole, "addHelp"},
        {optionsLabelRole, "optionsLabel"},
        {isFirstInSectionRole, "isFirstInSection"},
    };
}

#include "moc_MacCycleTrackerListModel.cpp"

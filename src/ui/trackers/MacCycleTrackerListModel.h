#pragma once

#include "ui/trackers/MacCycleTrackerListEntry.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>

// The rows of a trackers list. A new list of entries is applied by key: entries that went are
// removed, new ones inserted, and the ones that stayed change in place, so a count on one row is
// one row change. GUI thread.
class MacCycleTrackerListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        kindRole = Qt::UserRole + 1,
        keyRole,
        entryIdRole,
        titleRole,
        countRole,
        isExternalRole,
        parentLabelRole,
        parentKindRole,
        projectIconRole,
        projectIdRole,
        projectColorRole,
        nameRole,
        countTextRole,
        countHelpRole,
        progressRole,
        progressValueRole,
        dueLineRole,
        chipTextRole,
        chipHexRole,
        canRemoveRole,
        addHelpRole,
        optionsLabelRole,
        isFirstInSectionRole,
    };

    explicit MacCycleTrackerListModel(QObject *parent = nullptr);

    int count() const { return static_cast<int>(m_entries.size()); }
    const QList<MacCycleTrackerListEntry> &entries() const { return m_entries; }
    void setEntries(const QList<MacCycleTrackerListEntry> &entries);
    // The tracker row with this id, if listed.
    const MacCycleTrackerListEntry *trackerEntry(const QUuid &id) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<MacCycleTrackerListEntry> m_entries;
};

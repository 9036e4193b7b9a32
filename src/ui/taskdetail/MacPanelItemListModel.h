/*
 * Publishes one section's rows to the view, with a count property that follows each replacement of
 * the rows.
 */
#pragma once

#include "ui/taskdetail/MacPanelItemRow.h"
#include "viewmodels/common/KeyedListModel.h"

// The rows of one of the panel's subtask, note or link sections, by stored index. GUI thread.
class MacPanelItemListModel : public KeyedListModel<MacPanelItemRow> {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        itemIndexRole = Qt::UserRole + 1,
        textRole,
        doneRole,
        urlRole,
        openableUrlRole,
        titleDraftRole,
        hasRuleRole,
    };
    Q_ENUM(Role)

    explicit MacPanelItemListModel(QObject *parent = nullptr);

    int count() const { return rowCount(); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(const QList<MacPanelItemRow> &rows)
    {
        // countChanged is emitted only when replaceRows returns true.
        if (replaceRows(rows))
            emit countChanged();
    }

signals:
    void countChanged();

protected:
    // Rows are keyed by their stored index, so KeyedListModel matches old and new rows by index;
    // for example, the third stored item has the key "2".
    QString keyOf(const MacPanelItemRow &row) const override { return QString::number(row.index); }
};

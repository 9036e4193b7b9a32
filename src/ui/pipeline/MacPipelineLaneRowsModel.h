#pragma once

#include "ui/pipeline/MacPipelineLaneRow.h"
#include "viewmodels/common/KeyedListModel.h"

// A lane's rows for its list view, changed row by row by key (a card's key is its slot and task),
// never reset. GUI thread.
class MacPipelineLaneRowsModel : public KeyedListModel<MacPipelineLaneRow, QString> {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCountValue NOTIFY countChanged)

public:
    enum Role {
        kindRole = Qt::UserRole + 1,
        keyRole,
        titleRole,
        subtitleRole,
        symbolRole,
        accentRole,
        countRole,
        needsAttentionRole,
        slotRole,
        taskIdRole,
        taskRole,
        metaRole,
        projectColorRole,
        placeRole,
        hasWorkingActionRole,
        workingIsActiveRole,
        workingActionLabelRole,
        pipelineActionLabelRole,
        isDraggedRole,
        reorderLabelRole,
        reorderTooltipRole,
    };
    Q_ENUM(Role)

    using KeyedListModel::KeyedListModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int rowCountValue() const { return rowCount(); }

    void setRows(const QList<MacPipelineLaneRow> &rows);

signals:
    void countChanged();

protected:
    QString keyOf(const MacPipelineLaneRow &row) const override { return row.key; }
};

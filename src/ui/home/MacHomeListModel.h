/*
 * Declares the My Home list model on KeyedListModel, keyed by the row's key string, with one role
 * per row field and a count property for QML.
 */
#pragma once

#include "ui/home/MacHomeListRow.h"
#include "viewmodels/common/KeyedListModel.h"

// My Home's sections as one list, changed row by row: a change of one task or tracker redraws
// its row alone. GUI thread.
class MacHomeListModel : public KeyedListModel<MacHomeListRow, QString> {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        // Roles start just after Qt::UserRole and follow in order; roleNames() and data() must
        // each cover every one.
        keyRole = Qt::UserRole + 1,
        kindRole,
        accentRole,
        symbolRole,
        titleRole,
        countRole,
        messageRole,
        actionTitleRole,
        actionRole,
        showsEyeRole,
        eyeSymbolRole,
        eyeHelpRole,
        eyeActiveRole,
        addHelpRole,
        addActionRole,
        addEnabledRole,
        isExpandableRole,
        isExpandedRole,
        bandHelpRole,
        itemIdRole,
        progressRole,
        progressHelpRole,
        ratioRole,
        dueLineRole,
        chipRole,
        chipToneRole,
        isHoveringRole,
        canRemoveRole,
        isCompletedRole,
        isPriorityRole,
        colorRole,
        iconRole,
        menuHelpRole,
        menuEnabledRole,
        taskRole,
        metaRole,
        latestUpdatePreviewRole,
    };
    // Registers the roles with the meta-object system, so their names can be looked up at run
    // time.
    Q_ENUM(Role)

    using KeyedListModel::KeyedListModel;

    // Reads rowCount() on every call; countChanged comes only from setRows.
    int count() const { return rowCount(); }
    void setRows(const QList<MacHomeListRow> &rows);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

protected:
    // The base identifies a row by its key field.
    QString keyOf(const MacHomeListRow &row) const override { return row.key; }
};

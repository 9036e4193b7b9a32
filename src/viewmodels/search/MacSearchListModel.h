#pragma once

#include "viewmodels/common/KeyedListModel.h"
#include "viewmodels/search/MacSearchResult.h"

#include <optional>

// One line of the search panel's list: a group label ("Tasks", "Projects") or a hit.
struct MacSearchListRow {
    QString key;
    std::optional<MacSearchResult> result;
    QString label;
    // A "Projects" label under task hits keeps some distance from them.
    bool isSpacedLabel = false;
    bool isSelected = false;

    friend bool operator==(const MacSearchListRow &, const MacSearchListRow &) = default;
};

// The search panel's list: the "Tasks" label and the task hits, then the "Projects" label and the
// project hits, changed by key so the list keeps its place as the query narrows. GUI thread.
class MacSearchListModel : public KeyedListModel<MacSearchListRow, QString> {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        keyRole = Qt::UserRole + 1,
        isLabelRole,
        labelRole,
        isSpacedLabelRole,
        resultIdRole,
        titleRole,
        subtitleRole,
        isCompletedTaskRole,
        iconRole,
        fallbackSymbolRole,
        tintTokenRole,
        isSelectedRole,
    };
    Q_ENUM(Role)

    using KeyedListModel::KeyedListModel;

    int count() const { return rowCount(); }
    void setResults(const QList<MacSearchResult> &tasks, const QList<MacSearchResult> &projects,
                    const std::optional<QString> &selectedId);
    // The row of the hit, or -1.
    int rowOfResult(const QString &resultId) const { return rowOf(resultId); }

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

protected:
    QString keyOf(const MacSearchListRow &row) const override { return row.key; }
};

#pragma once

#include "viewmodels/common/KeyedListModel.h"
#include "viewmodels/pipeline/PersonPipeline.h"

// The board's lanes for a QML view, one row per person in board order. setLanes() brings the
// rows to a new state by person id: lanes that left are removed, new ones inserted, lanes that
// changed place moved and lanes whose cards changed announced as changed; never a reset for a
// change of a few lanes. GUI thread.
class PipelineLaneListModel : public KeyedListModel<PersonPipeline, QUuid> {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCountValue NOTIFY countChanged)

public:
    enum Role {
        personIdRole = Qt::UserRole + 1,
        nameRole,
        avatarRole,
        workingTaskIdsRole,
        upNextTaskIdsRole,
        poolTaskIdsRole,
        cardCountRole,
        // The whole PersonPipeline, for the lane view's presenters.
        laneRole,
    };
    Q_ENUM(Role)

    explicit PipelineLaneListModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<PersonPipeline> &lanes() const { return rows(); }
    int rowCountValue() const { return rowCount(); }

    void setLanes(const QList<PersonPipeline> &next);

signals:
    void countChanged();

protected:
    QUuid keyOf(const PersonPipeline &lane) const override { return lane.person.id; }
};

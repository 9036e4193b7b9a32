#pragma once

#include "viewmodels/pipeline/PersonPipeline.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>

// The board's lanes for a QML view, one row per person in board order. setLanes() brings the
// rows to a new state by person id: lanes that left are removed, new ones inserted, lanes that
// changed place moved and lanes whose cards changed announced as changed; never a reset for a
// change of a few lanes. GUI thread.
class PipelineLaneListModel final : public QAbstractListModel {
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

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<PersonPipeline> &lanes() const { return m_lanes; }
    int rowCountValue() const { return static_cast<int>(m_lanes.size()); }
    // The row of the person's lane, or -1.
    int rowOf(const QUuid &personId) const;

    void setLanes(const QList<PersonPipeline> &next);

signals:
    void countChanged();

private:
    void removeLanesMissingFrom(const QList<PersonPipeline> &next);
    void placeLanes(const QList<PersonPipeline> &next);

    QList<PersonPipeline> m_lanes;
};

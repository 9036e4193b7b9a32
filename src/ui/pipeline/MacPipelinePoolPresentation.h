#pragma once

#include "ui/pipeline/MacPipelineRowKey.h"
#include "ui/pipeline/MacPipelineToggleController.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <optional>

// Which lane's pool is open: at most one on the page. `visibility` is open exactly while some
// pool is, for the click-away layers of every lane. GUI thread.
class MacPipelinePoolPresentation final : public QObject {
    Q_OBJECT

public:
    using Controller = MacPipelineToggleController;

    explicit MacPipelinePoolPresentation(QObject *parent = nullptr);

    Controller *visibility() const { return m_visibility; }
    Controller *controller(const QUuid &personId);
    const std::optional<QUuid> &currentPersonId() const { return m_currentPersonId; }
    const QSet<QUuid> &currentTaskIds() const { return m_currentTaskIds; }

    // Whether the card belongs to the open pool.
    bool isPresenting(const MacPipelineRowKey &key) const;
    void toggle(const QUuid &personId, const QSet<QUuid> &taskIds);
    void close();
    // Keeps an open pool in step with its lane, or closes it; forgets the lanes that left.
    void sync(const QHash<QUuid, QSet<QUuid>> &poolsByPerson);

private:
    Controller *m_visibility;
    QHash<QUuid, Controller *> m_controllers;
    std::optional<QUuid> m_currentPersonId;
    QSet<QUuid> m_currentTaskIds;
};

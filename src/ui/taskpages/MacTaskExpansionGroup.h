#pragma once

#include <QtCore/QObject>
#include <QtCore/QUuid>

#include <optional>

// The expanded task of one project group, none while the group is collapsed. Rows of that project
// follow it alone, so expanding a task redraws only its project's rows. GUI thread.
class MacTaskExpansionGroup final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString taskId READ taskIdText NOTIFY taskIdChanged)

public:
    using QObject::QObject;

    const std::optional<QUuid> &taskId() const { return m_taskId; }
    void setTaskId(std::optional<QUuid> taskId);

signals:
    void taskIdChanged();

private:
    QString taskIdText() const;

    std::optional<QUuid> m_taskId;
};

#pragma once

#include "ui/taskrows/MacTaskDuplicator.h"

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The task a page's duplicate sheet is open for, and the page's duplicate operation. Setting a
// task presents the sheet; closing the sheet in any way clears it; a different task replaces it.
class MacTaskDuplicationCoordinator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isPresented READ isPresented NOTIFY targetChanged)
    Q_PROPERTY(QString targetTitle READ targetTitle NOTIFY targetChanged)

public:
    using QObject::QObject;

    const std::optional<TaskItem> &target() const { return m_target; }
    void setTarget(std::optional<TaskItem> task);
    bool isPresented() const { return m_target.has_value(); }
    QString targetTitle() const { return m_target ? m_target->title : QString(); }

    // Not owned; the page that owns this coordinator supplies it.
    MacTaskDuplicator *duplicator() const { return m_duplicator; }
    void setDuplicator(MacTaskDuplicator *duplicator) { m_duplicator = duplicator; }

    // A task as a backend row map or a TaskItem in a QVariant.
    Q_INVOKABLE void present(const QVariant &task);
    Q_INVOKABLE void dismiss();

signals:
    void targetChanged();

private:
    std::optional<TaskItem> m_target;
    MacTaskDuplicator *m_duplicator = nullptr;
};

/*
 * Holds the task being duplicated, if any. present() sets it only from a QML value that converts
 * to a task, dismiss() clears it, and targetChanged fires only when the value really changes.
 */
#include "mac/taskrows/qml/MacTaskDuplicationCoordinator.h"

#include "mac/taskrows/qml/QmlModelValues.h"

void MacTaskDuplicationCoordinator::setTarget(std::optional<TaskItem> task)
{
    if (m_target == task)
        return;
    m_target = std::move(task);
    emit targetChanged();
}

void MacTaskDuplicationCoordinator::present(const QVariant &task)
{
    if (const auto value = qml_model_values::task(task))
        setTarget(*value);
}

void MacTaskDuplicationCoordinator::dismiss()
{
    setTarget(std::nullopt);
}

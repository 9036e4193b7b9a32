/*
 * Holds the task the duplicate sheet is open for; a QVariant that cannot be read as a task is
 * ignored and leaves the current target unchanged.
 */
#include "ui/taskrows/MacTaskDuplicationCoordinator.h"

#include "ui/taskrows/QmlModelValues.h"

void MacTaskDuplicationCoordinator::setTarget(std::optional<TaskItem> task)
{
    // An equal task emits nothing, so presenting the same task again does not restart the sheet's
    // state.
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

#include "moc_MacTaskDuplicationCoordinator.cpp"

#pragma once

#include "models/StatusUpdate.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// The writes the panel's edit and deletion state starts once an edit is saved or a deletion
// confirmed. The panel hands them to its task detail model, each as its own running task.
class MacPanelWrites {
public:
    virtual ~MacPanelWrites() = default;

    virtual void editSubtask(int index, const QString &text) = 0;
    virtual void editNote(int index, const QString &text) = 0;
    virtual void editLink(int index, const QString &url, const std::optional<QString> &title) = 0;
    // The update is looked up by id when the write starts; a vanished update saves nothing.
    virtual void editUpdate(const QUuid &updateId, const QString &text) = 0;
    virtual void deleteSubtask(int index) = 0;
    virtual void deleteNote(int index) = 0;
    virtual void deleteLink(int index) = 0;
    virtual void deleteUpdate(const StatusUpdate &update) = 0;
};

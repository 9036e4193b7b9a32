#pragma once

#include "ui/taskpages/MacTasksPage.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

Q_MOC_INCLUDE("MacAssigneeRosterModel.h")
Q_MOC_INCLUDE("MacTaskContextMenuModel.h")
Q_MOC_INCLUDE("MacTaskDuplicationCoordinator.h")

class MacAssigneeRosterModel;
class MacShellController;
class MacTaskContextMenuModel;
class MacTaskDuplicationCoordinator;
class MacTaskDuplicator;

// Makes the Tasks page for the view through the task page factory the application gave the host's
// QML engine, for the user and list the shell names. Hands the rows' context menus and the
// duplicate sheet what they need.
class MacTasksPageHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacTasksPage *page READ page NOTIFY pageChanged)

public:
    explicit MacTasksPageHost(QObject *parent = nullptr);
    ~MacTasksPageHost() override;

    MacTasksPage *page() const { return m_page.get(); }
    // Shows a page made elsewhere, replacing the current one.
    void adopt(std::unique_ptr<MacTasksPage> page) { setPage(std::move(page)); }

    // `taskList` is "all" or a smart filter's id; `shell` (optional) supplies the sidebar sections.
    Q_INVOKABLE void open(const QString &userId, const QString &taskList, QObject *shell);
    // Fills the menu for the row and connects its choices to the page.
    Q_INVOKABLE bool prepareContextMenu(MacTaskContextMenuModel *menu, const QString &taskId);
    // The bulk assign popover's people and their coverage over the picked tasks, kept current
    // while the popover is open.
    Q_INVOKABLE void prepareBulkAssign(MacAssigneeRosterModel *roster);
    // The sheet duplicates through the page's model.
    Q_INVOKABLE void attachDuplication(MacTaskDuplicationCoordinator *coordinator);

signals:
    void pageChanged();

private:
    void setPage(std::unique_ptr<MacTasksPage> page);
    void followSidebarSections(MacShellController &controller);
    void showBulkAssignRoster();

    std::unique_ptr<MacTasksPage> m_page;
    std::unique_ptr<MacTaskDuplicator> m_duplicator;
    QPointer<MacTaskDuplicationCoordinator> m_coordinator;
    QPointer<MacAssigneeRosterModel> m_bulkAssignRoster;
};

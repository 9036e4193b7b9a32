#pragma once

#include "ui/statusupdates/MacStatusUpdatesPage.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

// Makes the Status Updates page for the view through the factory the application gave the host's QML
// engine, for the user the shell names. GUI thread.
class MacTaskContextMenuModel;
class MacTaskDuplicationCoordinator;

class MacStatusUpdatesPageHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacStatusUpdatesPage *page READ page NOTIFY pageChanged)

public:
    explicit MacStatusUpdatesPageHost(QObject *parent = nullptr);
    ~MacStatusUpdatesPageHost() override;

    MacStatusUpdatesPage *page() const { return m_page.get(); }
    void adopt(std::unique_ptr<MacStatusUpdatesPage> page);
    // `shell` (optional) supplies the window's session.
    Q_INVOKABLE void open(const QString &userId, QObject *shell);
    // Fills `menu` with the row menu of the listed task; false when the task is not listed.
    Q_INVOKABLE bool prepareRowMenu(MacTaskContextMenuModel *menu, const QString &taskId);
    // The duplicate sheet's coordinator runs the page's duplicate operation.
    Q_INVOKABLE void attachDuplication(MacTaskDuplicationCoordinator *coordinator);

signals:
    void pageChanged();

private:
    std::unique_ptr<MacStatusUpdatesPage> m_page;
    QPointer<MacTaskDuplicationCoordinator> m_coordinator;
};

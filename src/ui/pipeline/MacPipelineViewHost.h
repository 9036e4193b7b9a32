#pragma once

#include "ui/pipeline/MacPipelineView.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

// Makes the Team Pipeline page for the view, through the pipeline page factory the application
// gave the host's QML engine, for the user the shell names.
Q_MOC_INCLUDE("MacTaskContextMenuModel.h")
Q_MOC_INCLUDE("MacTaskDuplicationCoordinator.h")

class MacTaskContextMenuModel;
class MacTaskDuplicationCoordinator;

class MacPipelineViewHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacPipelineView *page READ page NOTIFY pageChanged)

public:
    explicit MacPipelineViewHost(QObject *parent = nullptr);
    ~MacPipelineViewHost() override;

    MacPipelineView *page() const { return m_page.get(); }

    // `shell` (optional) supplies the window's session.
    Q_INVOKABLE void open(const QString &userId, QObject *shell);
    // Fills `menu` with the card's actions, which then act on the page; false when the board
    // holds no such card.
    Q_INVOKABLE bool prepareContextMenu(MacTaskContextMenuModel *menu, const QString &personId, const QString &taskId);
    // The page's duplicate sheet runs its copies through the board.
    Q_INVOKABLE void attachDuplication(MacTaskDuplicationCoordinator *coordinator);

signals:
    void pageChanged();

private:
    QPointer<MacTaskDuplicationCoordinator> m_coordinator;
    std::unique_ptr<MacPipelineView> m_page;
};

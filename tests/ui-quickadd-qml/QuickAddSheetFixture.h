#pragma once

#include "support/SignedInPageFixture.h"

#include "services/directory/DirectoryPipelineDirectory.h"
#include "services/tasks/PipelineRankStore.h"
#include "services/workspace/ActivityLogService.h"
#include "ui/quickadd/MacQuickAddView.h"

#include <QtCore/QObject>

#include <memory>

// Maya's workspace loaded from the local backend once, and a fresh general quick-add composer
// over it for each test, made the way the application makes one. Nothing is submitted. GUI
// thread.
class QuickAddSheetFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(MacQuickAddView *view READ view NOTIFY viewChanged)

public:
    QuickAddSheetFixture();
    ~QuickAddSheetFixture() override;

    MacQuickAddView *view() const { return m_view.get(); }

    // Loads the workspace the first time; then replaces the composer with a new, empty one.
    Q_INVOKABLE void openComposer();
    // Whether the last composer asked for its sheet to go.
    Q_INVOKABLE bool dismissed() const { return m_dismissed; }

signals:
    void viewChanged();

private:
    SignedInPageFixture m_session;
    ActivityLogService m_activityLog;
    DirectoryPipelineDirectory m_pipelineDirectory;
    PipelineRankStore m_ranks;
    std::unique_ptr<MacQuickAddView> m_view;
    bool m_loaded = false;
    bool m_dismissed = false;
};

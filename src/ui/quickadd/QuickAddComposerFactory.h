#pragma once

#include "models/SidebarSection.h"
#include "ui/quickadd/MacQuickAddView.h"
#include "ui/shell/MacQuickAddRequest.h"

#include <QtCore/QUuid>

#include <memory>
#include <optional>

// Makes the quick-add composer for a request of the shell: its draft from the application's
// store, fixed to the request's lane when it has one, and the services the draft writes through.
// The application hands its factory to the QML engine (QmlEngineServices); a test hands another.
class QuickAddComposerFactory {
public:
    virtual ~QuickAddComposerFactory() = default;

    virtual std::unique_ptr<MacQuickAddView> makeComposer(const QUuid &user, const MacQuickAddRequest &request,
                                                          std::optional<QList<SidebarSection>> sections) = 0;
};

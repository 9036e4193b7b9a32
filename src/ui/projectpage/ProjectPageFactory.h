#pragma once

#include "ui/projectpage/MacProjectView.h"

#include <QtCore/QUuid>

#include <optional>

// Makes what the project page stands on. The application hands its factory, over its own store
// and services, to the QML engine (QmlEngineServices); a benchmark or a test hands over another.
// GUI thread.
class ProjectPageFactory {
public:
    virtual ~ProjectPageFactory() = default;

    // The page of `user` over the project, before the shell's session is added; none when the
    // user's workspace does not hold the project.
    virtual std::optional<MacProjectView::Parts> projectPageParts(const QUuid &user, const QUuid &projectId) = 0;
};

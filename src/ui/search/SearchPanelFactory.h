#pragma once

#include "ui/search/MacSearchPanel.h"

#include <QtCore/QUuid>

// Makes what a search panel stands on for `user`: a fresh search model over the workspace store,
// before the shell's session is added. The application hands its factory to the QML engine
// (QmlEngineServices). GUI thread.
class SearchPanelFactory {
public:
    virtual ~SearchPanelFactory() = default;

    virtual MacSearchPanel::Parts searchPanelParts(const QUuid &user) = 0;
};

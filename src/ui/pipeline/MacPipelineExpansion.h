#pragma once

#include "ui/pipeline/MacPipelineRowKey.h"
#include "ui/pipeline/MacPipelineToggleController.h"

#include <QtCore/QHash>
#include <QtCore/QObject>

#include <optional>

// Which card of the board is expanded: at most one. Each card observes its own controller, so
// opening one card touches only the two controllers involved. GUI thread.
class MacPipelineExpansion final : public QObject {
    Q_OBJECT

public:
    using Controller = MacPipelineToggleController;

    using QObject::QObject;

    // The key's controller, made closed on first request and kept while the page lives.
    Controller *controllerFor(const MacPipelineRowKey &key);
    const std::optional<MacPipelineRowKey> &currentKey() const { return m_currentKey; }

    void open(const MacPipelineRowKey &key);
    void close();
    void toggle(const MacPipelineRowKey &key);

signals:
    void currentKeyChanged();

private:
    QHash<MacPipelineRowKey, Controller *> m_controllers;
    std::optional<MacPipelineRowKey> m_currentKey;
};

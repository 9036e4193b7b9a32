#pragma once

#include "ui/pipeline/MacPipelineView.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

// Makes the Team Pipeline page for the view, through the pipeline page factory the application
// gave the host's QML engine, for the user the shell names.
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

signals:
    void pageChanged();

private:
    std::unique_ptr<MacPipelineView> m_page;
};

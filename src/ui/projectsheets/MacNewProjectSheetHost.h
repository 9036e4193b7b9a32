#pragma once

#include "ui/projectsheets/MacNewProjectSheetEditor.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

// Makes the new project sheet's editor for the view, over the project creator and the directory
// the application gave the host's QML engine.
class MacNewProjectSheetHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacNewProjectSheetEditor *editor READ editor NOTIFY editorChanged)

public:
    explicit MacNewProjectSheetHost(QObject *parent = nullptr);
    ~MacNewProjectSheetHost() override;

    MacNewProjectSheetEditor *editor() const { return m_editor.get(); }

    // `sectionId` empty for a request without a section.
    Q_INVOKABLE void open(const QString &userId, const QString &sectionId);

signals:
    void editorChanged();
    // The project was created; `groupId` names the sidebar group that shows it, empty for none.
    void created(const QString &groupId);
    void finished();

private:
    std::unique_ptr<MacNewProjectSheetEditor> m_editor;
};

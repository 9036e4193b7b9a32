#pragma once

#include "ui/projectsheets/MacPersonalProjectSheetEditor.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

// Makes the personal project sheet's editor for the view, over the personal project creator the
// application gave the host's QML engine.
class MacPersonalProjectSheetHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacPersonalProjectSheetEditor *editor READ editor NOTIFY editorChanged)

public:
    explicit MacPersonalProjectSheetHost(QObject *parent = nullptr);
    ~MacPersonalProjectSheetHost() override;

    MacPersonalProjectSheetEditor *editor() const { return m_editor.get(); }
    Q_INVOKABLE void open();

signals:
    void editorChanged();
    void finished();

private:
    std::unique_ptr<MacPersonalProjectSheetEditor> m_editor;
};

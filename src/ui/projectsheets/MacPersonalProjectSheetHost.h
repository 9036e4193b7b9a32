#pragma once

#include "ui/projectsheets/MacPersonalProjectSheetEditor.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

// Makes the personal project sheet's editor for the view, over the personal project creator the
// application gave the host's QML engine.
class MacPersonalProjectSheetHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacPersonalProjectSheetEditor *editor READ editor NOTIFY editorChanged)
    // A page's own creator (a QObject that is a MacPersonalProjectCreator); without one the sheet
    // creates through the application's.
    Q_PROPERTY(QObject *creator READ creator WRITE setCreator NOTIFY creatorChanged)

public:
    explicit MacPersonalProjectSheetHost(QObject *parent = nullptr);
    ~MacPersonalProjectSheetHost() override;

    MacPersonalProjectSheetEditor *editor() const { return m_editor.get(); }
    QObject *creator() const { return m_creator; }
    void setCreator(QObject *creator);
    Q_INVOKABLE void open();

signals:
    void editorChanged();
    void creatorChanged();
    void finished();

private:
    std::unique_ptr<MacPersonalProjectSheetEditor> m_editor;
    QPointer<QObject> m_creator;
};

/*
 * Builds a new MacPersonalProjectSheetEditor on each open(), over the page-supplied creator when
 * one is set and otherwise over the one the QML engine provides.
 */
#include "MacPersonalProjectSheetHost.h"

#include "design/QmlEngineServices.h"
#include "ui/projectsheets/MacPersonalProjectCreator.h"

#include <QtQml/QQmlEngine>

MacPersonalProjectSheetHost::MacPersonalProjectSheetHost(QObject *parent) : QObject(parent)
{
}

MacPersonalProjectSheetHost::~MacPersonalProjectSheetHost() = default;

void MacPersonalProjectSheetHost::setCreator(QObject *creator)
{
    if (creator == m_creator)
        return;
    m_creator = creator;
    emit creatorChanged();
}

void MacPersonalProjectSheetHost::open()
{
    // When a creator object is set but is not a MacPersonalProjectCreator, the cast yields null
    // and open() does nothing; the engine's creator is not tried.
    MacPersonalProjectCreator *creator = m_creator
        ? dynamic_cast<MacPersonalProjectCreator *>(m_creator.data())
        : QmlEngineServices::find<MacPersonalProjectCreator>(qmlEngine(this));
    if (!creator)
        return;
    // Replacing m_editor destroys any previous editor along with its form state.
    m_editor = std::make_unique<MacPersonalProjectSheetEditor>(*creator);
    connect(m_editor.get(), &MacPersonalProjectSheetEditor::finished, this, &MacPersonalProjectSheetHost::finished);
    emit editorChanged();
}

#include "moc_MacPersonalProjectSheetHost.cpp"

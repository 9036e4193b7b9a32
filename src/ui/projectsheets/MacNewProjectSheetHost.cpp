/*
 * Creates a fresh MacNewProjectSheetEditor on each open(), over the project creator and directory
 * that the host's QML engine provides. Replacing m_editor destroys the previous editor, and
 * editorChanged tells the view to rebind.
 */
#include "MacNewProjectSheetHost.h"

#include "design/QmlEngineServices.h"
#include "platform/foundation/UuidText.h"
#include "services/directory/DirectoryStore.h"
#include "ui/projectsheets/MacProjectCreator.h"

#include <QtQml/QQmlEngine>

MacNewProjectSheetHost::MacNewProjectSheetHost(QObject *parent) : QObject(parent)
{
}

MacNewProjectSheetHost::~MacNewProjectSheetHost() = default;

void MacNewProjectSheetHost::open(const QString &userId, const QString &sectionId)
{
    const std::optional<QUuid> user = UuidText::parse(userId);
    MacProjectCreator *creator = QmlEngineServices::find<MacProjectCreator>(qmlEngine(this));
    // A malformed user id, or no creator in the engine, leaves the current editor in place and
    // emits nothing. A missing directory is allowed and yields a roster holding only the viewer.
    if (!user || !creator)
        return;
    auto *directory = QmlEngineServices::find<DirectoryStore>(qmlEngine(this));
    // An empty sectionId becomes no request, so the editor falls back to the first sidebar
    // section.
    m_editor = std::make_unique<MacNewProjectSheetEditor>(
        *user, *creator, directory, sectionId.isEmpty() ? std::nullopt : std::optional<QString>(sectionId));
    connect(
        m_editor.get(), &MacNewProjectSheetEditor::created, this,
        [this](const Project &, const std::optional<QString> &groupId) { emit created(groupId.value_or(QString())); });
    connect(m_editor.get(), &MacNewProjectSheetEditor::finished, this, &MacNewProjectSheetHost::finished);
    emit editorChanged();
}

#include "moc_MacNewProjectSheetHost.cpp"

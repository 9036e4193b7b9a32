/*
 * Holds the personal project sheet's form and runs one creation through a
 * MacPersonalProjectCreator. The icon and colour setters refuse changes while m_isSubmitting is
 * true, and editing the name clears any earlier error. runCreation turns a thrown exception into a
 * shown message and lets the form be edited again, while success emits finished with submitting
 * left true.
 */
#include "ui/projectsheets/MacPersonalProjectSheetEditor.h"

#include "platform/async/RunToEnd.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "services/domain/UserFacingMessage.h"
#include "ui/projectsheets/MacPersonalProjectCreator.h"
#include "ui/projectsheets/MacProjectCatalog.h"

#include <QtCore/QPointer>

using zelvor::logging::AppLog;

MacPersonalProjectSheetEditor::MacPersonalProjectSheetEditor(MacPersonalProjectCreator &creator, QObject *parent)
    : QObject(parent), m_creator(creator)
{
}

void MacPersonalProjectSheetEditor::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
    setSubmitError(std::nullopt);
    emit submitStateChanged();
}

bool MacPersonalProjectSheetEditor::isReservedName() const
{
    // This is an exact match after trimming and lower-casing: " __PERSONAL__ " is refused, while
    // "__personal__2" is not.
    return m_name.trimmed().toLower() == reservedName;
}

QString MacPersonalProjectSheetEditor::nameWarning() const
{
    return isReservedName() ? QStringLiteral("That name is reserved for Personal Tasks.") : QString();
}

void MacPersonalProjectSheetEditor::setIconSearch(const QString &search)
{
    if (m_iconSearch == search)
        return;
    m_iconSearch = search;
    emit iconSearchChanged();
}

QVariantList MacPersonalProjectSheetEditor::icons() const
{
    return MacProjectCatalog::iconEntries(m_iconSearch);
}

void MacPersonalProjectSheetEditor::setSelectedIcon(const QString &value)
{
    // Ignored while a creation runs, so the picked icon cannot change under it.
    if (m_isSubmitting || m_selectedIcon == value)
        return;
    m_selectedIcon = value;
    emit selectedIconChanged();
}

QVariantList MacPersonalProjectSheetEditor::colors() const
{
    return MacProjectCatalog::colorEntries();
}

void MacPersonalProjectSheetEditor::setSelectedColor(const QString &token)
{
    if (m_isSubmitting || m_selectedColor == token)
        return;
    m_selectedColor = token;
    emit selectedColorChanged();
}

bool MacPersonalProjectSheetEditor::canSubmit() const
{
    return !m_name.trimmed().isEmpty() && !isReservedName() && !m_isSubmitting;
}

QString MacPersonalProjectSheetEditor::createButtonTitle() const
{
    return m_isSubmitting ? QStringLiteral("Creating...") : QStringLiteral("Create Project");
}

void MacPersonalProjectSheetEditor::setSubmitError(std::optional<QString> message)
{
    if (m_submitError == message)
        return;
    m_submitError = std::move(message);
    emit submitStateChanged();
}

void MacPersonalProjectSheetEditor::submit()
{
    if (canSubmit())
        zelvor::async::runInBackground(runCreation(), AppLog::ui());
}

QCoro::Task<> MacPersonalProjectSheetEditor::runCreation()
{
    if (!canSubmit())
        co_return;
    QPointer<MacPersonalProjectSheetEditor> self(this);
    const QString name = m_name.trimmed();
    // Set directly rather than through a setter; the single emit below covers both this and the
    // cleared error.
    m_isSubmitting = true;
    m_submitError.reset();
    emit submitStateChanged();
    std::optional<Project> created;
    std::exception_ptr failure;
    // Any exception from the creator is captured here, so the coroutine finishes normally and the
    // error can be shown.
    try {
        created = co_await m_creator.createPersonalProject(name, m_selectedIcon, m_selectedColor);
    } catch (...) {
        failure = std::current_exception();
    }
    // The editor may be gone after the await, and then nothing is touched.
    if (!self)
        co_return;
    if (created) {
        qCDebug(AppLog::ui()).noquote() << QStringLiteral("macOS created personal project %1 id %2")
                                               .arg(created->name, UuidText::upper(created->id));
        // Still submitting: the sheet is closing.
        emit finished();
        co_return;
    }
    // Cleared only on failure, which makes the form editable and Create available again.
    m_isSubmitting = false;
    // userFacingMessage yields the text to show for the captured exception; when it gives none, a
    // generic message is used.
    setSubmitError(userFacingMessage(failure).value_or(QStringLiteral("The project could not be created.")));
    // Needed because m_isSubmitting was cleared without a signal, and setSubmitError emits nothing
    // when the message is unchanged.
    emit submitStateChanged();
}

#include "moc_MacPersonalProjectSheetEditor.cpp"

/*
 * Keeps the Profile settings page's name and email drafts in step with the directory's
 * current-user profile, and runs saving, photo upload and account deletion as detached coroutines.
 * Every read-only property reads `profile()` fresh, and every state change goes out through the
 * one `changed()` signal. The profile the drafts were filled from is remembered in `m_seenName`
 * and `m_seenEmail`, so a later profile change refills the drafts only when they hold no edits.
 * Save and upload go through the shared admin service, then `handOver` passes the returned row to
 * the directory, and each outcome lands in the status line through `report()`.
 */
#include "ui/settings/MacProfileSettingsEditor.h"

#include "design/ProfileNames.h"
#include "platform/async/RunToEnd.h"
#include "platform/logging/AppLog.h"
#include "services/directory/DirectoryStore.h"
#include "services/session/AuthService.h"
#include "services/workspace/MacProfileAdminService.h"
#include "services/workspace/MacSettingsError.h"
#include "ui/settings/MacSettingsSession.h"

#include <QtCore/QPointer>
#include <QtCore/QVariantMap>

// `m_environment.client` must be non-null here, because the admin service is built from a
// reference to it.
MacProfileSettingsEditor::MacProfileSettingsEditor(MacSettingsEnvironment environment, QString interfaceSize,
                                                   QObject *parent)
    : QObject(parent), m_environment(std::move(environment)), m_interfaceSize(std::move(interfaceSize)),
      m_admin(std::make_shared<MacProfileAdminService>(*m_environment.client))
{
    // Before `prepareDrafts` runs, the drafts are empty. A profile change then compares "" with
    // the seen name, counts that as held edits and leaves the drafts alone; `prepareDrafts` later
    // fills them from the current profile anyway.
    if (const auto current = profile()) {
        m_seenName = current->name;
        m_seenEmail = current->email;
    }
    if (m_environment.directory) {
        connect(m_environment.directory, &DirectoryStore::currentUserProfileChanged, this, [this] {
            const auto current = profile();
            // A vanished profile gives nullopt for both values, so losing a profile counts as a
            // change whenever one was seen.
            const std::optional<QString> name = current ? current->name : std::nullopt;
            const std::optional<QString> email = current ? current->email : std::nullopt;
            // Example: seen "Ana", draft "Ana " and new name "Anna". Trimmed, the draft equals the
            // seen name, so there are no held edits and the drafts become "Anna". With the draft
            // "Anya", the edit is kept, and `hasChanges` now weighs it against "Anna".
            if (name != m_seenName || email != m_seenEmail) {
                // Edits are judged against the profile the drafts were filled from: against the
                // new one, untouched drafts would always look edited and never follow.
                const bool heldEdits = m_nameDraft.trimmed() != m_seenName.value_or(QString()).trimmed()
                    || m_emailDraft.trimmed() != m_seenEmail.value_or(QString()).trimmed();
                // Updated even when edits are held, so the next change is judged against this
                // profile.
                m_seenName = name;
                m_seenEmail = email;
                if (!heldEdits)
                    syncDrafts();
            }
            // Emitted on every directory signal, because the header, role, organisation and avatar
            // getters read the profile anew.
            emit changed();
        });
    }
    // The auth and session signals only make the page re-read `signedInEmail` and `canSignOut`.
    if (m_environment.auth)
        connect(m_environment.auth, &AuthService::stateChanged, this, &MacProfileSettingsEditor::changed);
    if (m_environment.session)
        connect(m_environment.session, &MacSettingsSession::isSignedInChanged, this,
                &MacProfileSettingsEditor::changed);
}

MacProfileSettingsEditor::~MacProfileSettingsEditor() = default;

std::optional<Profile> MacProfileSettingsEditor::profile() const
{
    // Without a directory there is no profile, and every profile-based getter falls back to its
    // empty or default text.
    return m_environment.directory ? m_environment.directory->currentUserProfile() : std::nullopt;
}

void MacProfileSettingsEditor::setNameDraft(const QString &draft)
{
    // Equal writes are dropped so `changed()` fires only for real edits.
    if (m_nameDraft == draft)
        return;
    m_nameDraft = draft;
    emit changed();
}

void MacProfileSettingsEditor::setEmailDraft(const QString &draft)
{
    if (m_emailDraft == draft)
        return;
    m_emailDraft = draft;
    emit changed();
}

QString MacProfileSettingsEditor::currentName() const
{
    const auto current = profile();
    // Trimmed, so whitespace alone never counts as a change against the profile.
    return current ? current->name.value_or(QString()).trimmed() : QString();
}

QString MacProfileSettingsEditor::currentEmail() const
{
    const auto current = profile();
    return current ? current->email.value_or(QString()).trimmed() : QString();
}

bool MacProfileSettingsEditor::hasChanges() const
{
    const QString name = m_nameDraft.trimmed();
    // A blank name blocks saving even when the email differs. Example: name "  " and a new email
    // give false.
    if (name.isEmpty())
        return false;
    if (name != currentName())
        return true;
    // Reached only when the name is unchanged.
    return m_emailDraft.trimmed() != currentEmail();
}

QString MacProfileSettingsEditor::saveLabel() const
{
    return m_isSaving ? QStringLiteral("Saving\u2026") : QStringLiteral("Save changes");
}

QString MacProfileSettingsEditor::photoLabel() const
{
    return m_isUploading ? QStringLiteral("Uploading\u2026") : QStringLiteral("Change photo");
}

QString MacProfileSettingsEditor::headerName() const
{
    const auto current = profile();
    // "You" when no profile is loaded yet.
    return current ? profile_names::displayName(*current) : QStringLiteral("You");
}

QString MacProfileSettingsEditor::headerEmail() const
{
    const auto current = profile();
    return current ? current->email.value_or(QString()) : QString();
}

QString MacProfileSettingsEditor::avatar() const
{
    const auto current = profile();
    return current ? current->avatar.value_or(QString()) : QString();
}

bool MacProfileSettingsEditor::isManager() const
{
    const auto current = profile();
    // False without a profile, so such a user reads as "Team Member".
    return current && current->role == Profile::Role::pm;
}

QString MacProfileSettingsEditor::roleText() const
{
    return isManager() ? QStringLiteral("Project Manager") : QStringLiteral("Team Member");
}

QString MacProfileSettingsEditor::organizationLine() const
{
    const auto current = profile();
    // A blank or whitespace-only organisation name shows "No organization".
    const QString name = current ? current->organizationName.value_or(QString()).trimmed() : QString();
    return name.isEmpty() ? QStringLiteral("No organization") : name;
}

bool MacProfileSettingsEditor::canSignOut() const
{
    return m_environment.session && m_environment.session->isSignedIn() && !m_isDeleting;
}

void MacProfileSettingsEditor::signOut()
{
    // Re-checked here, so a call with no session, or during a deletion, does nothing.
    if (canSignOut())
        m_environment.session->signOut();
}

QVariant MacProfileSettingsEditor::status() const
{
    // An empty QVariant tells the page there is no status line.
    if (!m_status)
        return {};
    return QVariantMap{{QStringLiteral("id"), m_status->id.toString()},
                       {QStringLiteral("text"), m_status->text},
                       {QStringLiteral("isError"), m_status->isError}};
}

void MacProfileSettingsEditor::report(const QString &text, bool isError)
{
    // A fresh id each time, so repeating the same sentence still counts as a new status.
    m_status = MacSettingsStatus::make(text, isError);
    emit changed();
}

void MacProfileSettingsEditor::prepareDrafts()
{
    // Runs once per editor; later appearances keep the drafts and the status as they are.
    if (m_initialized)
        return;
    m_nameDraft = currentName();
    m_emailDraft = currentEmail();
    m_status.reset();
    m_initialized = true;
    // Logs whether a profile had loaded and the manager flag, each as 0 or 1.
    qCDebug(zelvor::logging::AppLog::ui()).noquote()
        << QStringLiteral("macOS Profile settings mounted, warm %1, manager %2")
               .arg(int(profile().has_value()))
               .arg(int(isManager()));
    emit changed();
}

void MacProfileSettingsEditor::syncDrafts()
{
    // While a save runs, the drafts keep the text being sent. Emitting is left to the caller,
    // which emits `changed()` after every directory change.
    if (m_isSaving)
        return;
    m_nameDraft = currentName();
    m_emailDraft = currentEmail();
}

void MacProfileSettingsEditor::discardChanges()
{
    // Unlike `syncDrafts`, this resets the drafts whatever they hold and clears the status.
    m_nameDraft = currentName();
    m_emailDraft = currentEmail();
    m_status.reset();
    emit changed();
}

void MacProfileSettingsEditor::saveDetails()
{
    if (!hasChanges() || m_isSaving)
        return;
    // With no signed-in user id the call ends quietly, and `m_isSaving` stays false.
    const std::optional<QUuid> user = m_environment.currentUserId();
    if (!user)
        return;
    // Set and announced before the request starts, so `canSave` turns false and the button reads
    // "Saving…" at once.
    m_isSaving = true;
    emit changed();
    const QString name = m_nameDraft.trimmed();
    const QString email = m_emailDraft.trimmed();
    // Detached; the result arrives only through `save`, which clears `m_isSaving` on every path
    // where the editor still exists.
    zelvor::async::runInBackground(save(*user, name, email), zelvor::logging::AppLog::ui());
}

QCoro::Task<> MacProfileSettingsEditor::handOver(Profile returned)
{
    DirectoryStore *directory = m_environment.directory;
    // Nothing is handed over when the directory reports its authorization invalidated.
    if (!directory || directory->authorizationInvalidated())
        co_return;
    // The returned id's actors are authorized before the row is reconciled into the directory.
    co_await directory->authorizeCompletionActors(returned.id);
    co_await directory->reconcileCurrentUser(returned, std::nullopt);
}

QCoro::Task<> MacProfileSettingsEditor::save(QUuid userId, QString name, QString email)
{
    // The editor may be destroyed while a request runs, so `self` is checked after every await;
    // the admin service is held by its own `shared_ptr` copy.
    QPointer<MacProfileSettingsEditor> self(this);
    const std::shared_ptr<MacProfileAdminService> admin = m_admin;
    try {
        const Profile returned = co_await admin->updateDetails(userId, name, email);
        if (!self)
            co_return;
        // Inside the `try`, so a failed hand-over also reports the save as failed.
        co_await handOver(returned);
    } catch (...) {
        if (!self)
            co_return;
        m_isSaving = false;
        report(QStringLiteral("Could not save your details. Please try again."), true);
        co_return;
    }
    if (!self)
        co_return;
    m_isSaving = false;
    report(QStringLiteral("Saved"), false);
}

void MacProfileSettingsEditor::uploadPhoto(const QUrl &file)
{
    // A URL that isn't a local file is ignored without a status.
    if (m_isUploading || !file.isLocalFile())
        return;
    const std::optional<QUuid> user = m_environment.currentUserId();
    if (!user)
        return;
    m_isUploading = true;
    emit changed();
    const QString path = file.toLocalFile();
    zelvor::async::runInBackground(upload(*user, path), zelvor::logging::AppLog::ui());
}

QCoro::Task<> MacProfileSettingsEditor::upload(QUuid userId, QString path)
{
    QPointer<MacProfileSettingsEditor> self(this);
    const std::shared_ptr<MacProfileAdminService> admin = m_admin;
    try {
        const Profile returned = co_await admin->uploadAvatar(userId, path);
        if (!self)
            co_return;
        co_await handOver(returned);
    } catch (const MacSettingsError &error) {
        if (!self)
            co_return;
        m_isUploading = false;
        report(error.message(), true);
        co_return;
    } catch (...) {
        if (!self)
            co_return;
        m_isUploading = false;
        report(QStringLiteral("Could not upload that image. Please try again."), true);
        co_return;
    }
    if (!self)
        co_return;
    m_isUploading = false;
    report(QStringLiteral("Photo updated"), false);
}

QString MacProfileSettingsEditor::signedInEmail() const
{
    if (!m_environment.auth || !m_environment.auth->isSignedIn())
        return {};
    return m_environment.auth->state().email().value_or(QString());
}

void MacProfileSettingsEditor::deleteAccount()
{
    if (m_isDeleting || !m_environment.auth)
        return;
    m_isDeleting = true;
    emit changed();
    zelvor::async::runInBackground(deleteNow(), zelvor::logging::AppLog::ui());
}

QCoro::Task<> MacProfileSettingsEditor::deleteNow()
{
    QPointer<MacProfileSettingsEditor> self(this);
    QPointer<AuthService> auth(m_environment.auth);
    // The failure is only recorded here, so one `self` check after the `try` covers both outcomes.
    bool failed = false;
    try {
        co_await auth->deleteAccount();
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    // A success reports no status; only `changed()` fires, because the sign-out that follows a
    // deletion moves the windows.
    m_isDeleting = false;
    if (failed)
        report(QStringLiteral("Could not delete your account. Please try again later."), true);
    else
        emit changed();
}

#include "moc_MacProfileSettingsEditor.cpp"

#pragma once

#include "ui/settings/MacSettingsEnvironment.h"
#include "ui/settings/MacSettingsStatus.h"

#include "models/Profile.h"

#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <QtCore/QVariant>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class MacProfileAdminService;

// The Profile page's drafts and operations: the display name and notification address (with
// their has-changes and sync rules), the photo upload, the header's name, role and organisation
// lines, the sign-in address, the interface size it was opened at, signing out, the account
// deletion, and the page's one status line. The returned profile row goes to the people
// directory, which every page follows. GUI thread.
class MacProfileSettingsEditor final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString nameDraft READ nameDraft WRITE setNameDraft NOTIFY changed)
    Q_PROPERTY(QString emailDraft READ emailDraft WRITE setEmailDraft NOTIFY changed)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool showsCancel READ showsCancel NOTIFY changed)
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY changed)
    Q_PROPERTY(bool isUploading READ isUploading NOTIFY changed)
    Q_PROPERTY(QString photoLabel READ photoLabel NOTIFY changed)
    Q_PROPERTY(QString headerName READ headerName NOTIFY changed)
    Q_PROPERTY(QString headerEmail READ headerEmail NOTIFY changed)
    Q_PROPERTY(QString avatar READ avatar NOTIFY changed)
    Q_PROPERTY(bool hasProfile READ hasProfile NOTIFY changed)
    Q_PROPERTY(bool isManager READ isManager NOTIFY changed)
    Q_PROPERTY(QString roleText READ roleText NOTIFY changed)
    Q_PROPERTY(QString organizationLine READ organizationLine NOTIFY changed)
    Q_PROPERTY(QString signedInEmail READ signedInEmail NOTIFY changed)
    Q_PROPERTY(bool isDeleting READ isDeleting NOTIFY changed)
    Q_PROPERTY(bool canSignOut READ canSignOut NOTIFY changed)
    Q_PROPERTY(QString interfaceSize READ interfaceSize CONSTANT)
    Q_PROPERTY(QVariant status READ status NOTIFY changed)

public:
    // `interfaceSize` is the stored size the Settings window was drawn for: a new size makes a new
    // tab view, so it never changes for one editor.
    explicit MacProfileSettingsEditor(MacSettingsEnvironment environment,
                                      QString interfaceSize = QStringLiteral("medium"), QObject *parent = nullptr);
    ~MacProfileSettingsEditor() override;

    QString nameDraft() const { return m_nameDraft; }
    void setNameDraft(const QString &draft);
    QString emailDraft() const { return m_emailDraft; }
    void setEmailDraft(const QString &draft);
    bool hasChanges() const;
    bool canSave() const { return hasChanges() && !m_isSaving; }
    bool showsCancel() const { return canSave(); }
    bool isSaving() const { return m_isSaving; }
    QString saveLabel() const;
    bool isUploading() const { return m_isUploading; }
    QString photoLabel() const;
    QString headerName() const;
    QString headerEmail() const;
    QString avatar() const;
    bool hasProfile() const { return profile().has_value(); }
    bool isManager() const;
    QString roleText() const;
    QString organizationLine() const;
    // The address the user signs in with (not the profile's), empty when unknown.
    QString signedInEmail() const;
    bool isDeleting() const { return m_isDeleting; }
    // Somebody is signed in and no account deletion runs.
    bool canSignOut() const;
    QString interfaceSize() const { return m_interfaceSize; }
    QVariant status() const;
    const std::optional<MacSettingsStatus> &statusMessage() const { return m_status; }

    QString currentName() const;
    QString currentEmail() const;

    // First appearance only: the drafts from the profile, no status.
    Q_INVOKABLE void prepareDrafts();
    Q_INVOKABLE void discardChanges();
    // The save button and Return in either field.
    Q_INVOKABLE void saveDetails();
    // The chosen file from the picker (a local file URL).
    Q_INVOKABLE void uploadPhoto(const QUrl &file);
    // After the confirmation. A deletion signs the session out; the windows follow that.
    Q_INVOKABLE void deleteAccount();
    // Signs this computer out through the session; the page itself shows nothing of it.
    Q_INVOKABLE void signOut();

signals:
    void changed();

private:
    std::optional<Profile> profile() const;
    // The drafts follow the profile unless a save runs; called only for drafts without edits.
    void syncDrafts();
    void report(const QString &text, bool isError);
    QCoro::Task<> save(QUuid userId, QString name, QString email);
    QCoro::Task<> upload(QUuid userId, QString path);
    QCoro::Task<> handOver(Profile profile);
    QCoro::Task<> deleteNow();

    MacSettingsEnvironment m_environment;
    QString m_interfaceSize;
    std::shared_ptr<MacProfileAdminService> m_admin;
    QString m_nameDraft;
    QString m_emailDraft;
    bool m_initialized = false;
    bool m_isSaving = false;
    bool m_isUploading = false;
    bool m_isDeleting = false;
    std::optional<MacSettingsStatus> m_status;
    std::optional<QString> m_seenName;
    std::optional<QString> m_seenEmail;
};

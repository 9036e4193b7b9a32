/*
 * Declares the Workspace settings page that the QML view binds to. Every bindable value notifies
 * through the single changed signal, so one emission makes every binding re-read. The page keeps
 * the tabs' workspace model by reference and the directory and data stores by pointer, along with
 * the user id. It holds the organisation draft and the confirming flag itself. It owns the two
 * project list models as members, which is why their properties can be CONSTANT.
 */
#pragma once

#include "ui/settings/MacWorkspaceProjectModel.h"

#include "models/Profile.h"
#include "models/Project.h"

#include <QtCore/QObject>
#include <QtCore/QUuid>
#include <QtCore/QVariant>

#include <optional>

// Forward declarations are enough because the page stores these types only by reference or by
// pointer.
class DirectoryStore;
class MacDataStore;
class MacWorkspaceSettingsModel;

// What the Workspace page shows and does, over the tabs' workspace model: statistics, the
// organisation's name with the rename steps (editing, confirming, renaming), the check-ins
// switch and page note with its counter, the dashboard shortcuts, the project cards and the
// status line. GUI thread.
class MacWorkspaceSettingsPage final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString activeCountText READ activeCountText NOTIFY changed)
    Q_PROPERTY(QString archivedCountText READ archivedCountText NOTIFY changed)
    Q_PROPERTY(QString openTaskText READ openTaskText NOTIFY changed)
    Q_PROPERTY(bool canRename READ canRename NOTIFY changed)
    Q_PROPERTY(QString organizationText READ organizationText NOTIFY changed)
    Q_PROPERTY(QString organizationDraft READ organizationDraft WRITE setOrganizationDraft NOTIFY changed)
    Q_PROPERTY(bool canSubmitRename READ canSubmitRename NOTIFY changed)
    Q_PROPERTY(bool isConfirmingRename READ isConfirmingRename NOTIFY changed)
    Q_PROPERTY(bool isRenaming READ isRenaming NOTIFY changed)
    Q_PROPERTY(QString renameLabel READ renameLabel NOTIFY changed)
    Q_PROPERTY(QString renameTitle READ renameTitle NOTIFY changed)
    Q_PROPERTY(QString renameMessage READ renameMessage NOTIFY changed)
    Q_PROPERTY(bool checkInsEnabled READ checkInsEnabled NOTIFY changed)
    Q_PROPERTY(bool isSavingCheckIns READ isSavingCheckIns NOTIFY changed)
    Q_PROPERTY(QString noteDraft READ noteDraft WRITE setNoteDraft NOTIFY changed)
    Q_PROPERTY(QString noteCounter READ noteCounter NOTIFY changed)
    Q_PROPERTY(bool canSaveNote READ canSaveNote NOTIFY changed)
    Q_PROPERTY(QString saveNoteLabel READ saveNoteLabel NOTIFY changed)
    Q_PROPERTY(QVariantList shortcuts READ shortcuts NOTIFY changed)
    Q_PROPERTY(QString activeDetail READ activeDetail NOTIFY changed)
    Q_PROPERTY(bool showsLoadingRow READ showsLoadingRow NOTIFY changed)
    Q_PROPERTY(QVariant status READ status NOTIFY changed)
    Q_PROPERTY(MacWorkspaceProjectModel *activeProjects READ activeProjects CONSTANT)
    Q_PROPERTY(MacWorkspaceProjectModel *archivedProjects READ archivedProjects CONSTANT)

public:
    // The model is bound to a reference member, so the model must outlive the page. The parent
    // only places the page in the QObject tree.
    MacWorkspaceSettingsPage(MacWorkspaceSettingsModel &model, DirectoryStore *directory, MacDataStore *store,
                             QUuid userId, QObject *parent = nullptr);

    QString activeCountText() const;
    QString archivedCountText() const;
    QString openTaskText() const;
    bool canRename() const;
    QString currentOrganizationName() const;
    QString organizationText() const;
    // Unlike the note draft, which has no member here, the organisation draft is kept in the page
    // itself.
    QString organizationDraft() const { return m_organizationDraft; }
    void setOrganizationDraft(const QString &draft);
    bool canSubmitRename() const;
    bool isConfirmingRename() const { return m_isConfirmingRename; }
    bool isRenaming() const;
    QString renameLabel() const;
    QString renameTitle() const;
    QString renameMessage() const;
    bool checkInsEnabled() const;
    bool isSavingCheckIns() const;
    QString noteDraft() const;
    void setNoteDraft(const QString &draft);
    QString noteCounter() const;
    bool canSaveNote() const;
    QString saveNoteLabel() const;
    QVariantList shortcuts() const;
    QString activeDetail() const;
    bool showsLoadingRow() const;
    QVariant status() const;
    // These return the addresses of member models, which stay fixed for the page's whole life, as
    // the CONSTANT declarations require. A view must not keep them past the page.
    MacWorkspaceProjectModel *activeProjects() { return &m_active; }
    MacWorkspaceProjectModel *archivedProjects() { return &m_archived; }

    QList<MacWorkspaceProjectRow> rowsOf(const QList<Project> &projects) const;

    Q_INVOKABLE void mount();
    // The field's Return and the button: asks for confirmation when the draft may be submitted.
    Q_INVOKABLE void submitRename();
    Q_INVOKABLE void confirmRename();
    Q_INVOKABLE void cancelRename();
    Q_INVOKABLE void setCheckInsEnabled(bool enabled);
    Q_INVOKABLE void saveNote();
    // The note field's text after an edit: cut to the limit unless an input method is composing;
    // answers the cursor position to restore.
    Q_INVOKABLE int limitNote(const QString &text, int cursor, bool composing);
    Q_INVOKABLE void setShortcutShown(const QString &filterId, bool shown);
    Q_INVOKABLE void toggleArchived(const QString &projectId);
    Q_INVOKABLE void deleteProject(const QString &projectId);
    Q_INVOKABLE QString deleteMessage() const;

signals:
    // This one signal notifies every property, so each emission re-evaluates all of the view's
    // bindings to the page, not just the value that moved.
    void changed();

private:
    // The optional results let callers tell a missing profile or project apart from one that was
    // found.
    std::optional<Profile> currentProfile() const;
    std::optional<Project> project(const QString &id) const;
    void refresh();

    MacWorkspaceSettingsModel &m_model;
    DirectoryStore *m_directory;
    MacDataStore *m_store;
    QUuid m_userId;
    QString m_organizationDraft;
    // This starts false, so no confirmation shows until a submit asks for it.
    bool m_isConfirmingRename = false;
    bool m_wasRenaming = false;
    // These are held by value, so both lists are created and destroyed with the page.
    MacWorkspaceProjectModel m_active;
    MacWorkspaceProjectModel m_archived;
};

#pragma once

#include "models/Profile.h"
#include "models/Project.h"
#include "ui/projectpage/MacMemberAvatarListModel.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// The project header's row of member avatars: which members show and which hide behind the
// overflow chip, who may be removed, the texts of the cells, the chip, the add control, the
// candidates popover and the removal confirmation, and the stack's own view state (the hovered
// member, the open popover, the member whose removal is being confirmed). The page hands it
// the project, the people and the viewer's rights; choices leave through its signals and are
// not awaited. GUI thread.
class MacMemberAvatarStack : public QObject {
    Q_OBJECT
    Q_PROPERTY(MacMemberAvatarListModel *visibleRows READ visibleRows CONSTANT)
    Q_PROPERTY(MacMemberAvatarListModel *removableHiddenRows READ removableHiddenRows CONSTANT)
    Q_PROPERTY(MacMemberAvatarListModel *localCandidateRows READ localCandidateRows CONSTANT)
    Q_PROPERTY(MacMemberAvatarListModel *externalCandidateRows READ externalCandidateRows CONSTANT)
    Q_PROPERTY(bool canEditMembers READ canEditMembers NOTIFY changed)
    Q_PROPERTY(bool isMutating READ isMutating NOTIFY changed)
    Q_PROPERTY(int overflowCount READ overflowCount NOTIFY changed)
    Q_PROPERTY(QString overflowText READ overflowText NOTIFY changed)
    Q_PROPERTY(QString overflowHelp READ overflowHelp NOTIFY changed)
    Q_PROPERTY(bool overflowIsMenu READ overflowIsMenu NOTIFY changed)
    Q_PROPERTY(bool showsNobodyYet READ showsNobodyYet NOTIFY changed)
    Q_PROPERTY(bool isPicking READ isPicking NOTIFY changed)
    Q_PROPERTY(bool hasCandidates READ hasCandidates NOTIFY changed)
    Q_PROPERTY(int candidatesListHeight READ candidatesListHeight NOTIFY changed)
    Q_PROPERTY(bool isRemoveConfirmPresented READ isRemoveConfirmPresented NOTIFY changed)
    Q_PROPERTY(QString removeConfirmTitle READ removeConfirmTitle NOTIFY changed)
    Q_PROPERTY(QString removeConfirmMessage READ removeConfirmMessage NOTIFY changed)

public:
    struct Inputs {
        Project project;
        QList<Profile> members;
        QList<Profile> candidates;
        bool canManage = false;
        bool isMutating = false;
        std::optional<QString> viewerOrgName;
        // How many avatars show before the overflow chip; never below 0.
        int limit = 6;
        // Whether the page takes additions and removals at all.
        bool takesAdditions = true;
        bool takesRemovals = true;
    };

    explicit MacMemberAvatarStack(QObject *parent = nullptr);

    void setInputs(Inputs inputs);
    const Inputs &inputs() const { return m_inputs; }
    bool isMutating() const { return m_inputs.isMutating; }

    // --- The lists the view shows, changed row by row as the state moves ---
    MacMemberAvatarListModel *visibleRows() const { return m_visibleRows; }
    MacMemberAvatarListModel *removableHiddenRows() const { return m_removableHiddenRows; }
    MacMemberAvatarListModel *localCandidateRows() const { return m_localCandidateRows; }
    MacMemberAvatarListModel *externalCandidateRows() const { return m_externalCandidateRows; }
    bool hasCandidates() const { return !m_inputs.candidates.isEmpty(); }

    // --- Entry points for QML, by person id text; an unreadable id does nothing ---
    Q_INVOKABLE void enterMemberById(const QString &memberId);
    Q_INVOKABLE void leaveMemberById(const QString &memberId);
    Q_INVOKABLE void beginPickingCandidates() { beginPicking(); }
    Q_INVOKABLE void pickCandidateById(const QString &candidateId);
    Q_INVOKABLE void dismissCandidates() { dismissPicking(); }
    Q_INVOKABLE void requestRemovalById(const QString &memberId);
    Q_INVOKABLE void cancelRemovalRequest() { cancelRemoval(); }
    Q_INVOKABLE void confirmRemovalRequest() { confirmRemoval(); }
    Q_INVOKABLE void dismissRemovalConfirm() { dismissRemoveConfirm(); }

    // --- Members and the overflow chip ---
    bool canEditMembers() const;
    bool canRemove(const Profile &member) const;
    QList<Profile> visibleMembers() const;
    QList<Profile> hiddenMembers() const;
    int overflowCount() const { return static_cast<int>(hiddenMembers().size()); }
    QString overflowText() const;
    QString overflowHelp() const;
    // The hidden members the chip's menu offers for removal; the chip is a menu only with some.
    QList<Profile> removableHiddenMembers() const;
    bool overflowIsMenu() const { return !removableHiddenMembers().isEmpty(); }
    bool showsNobodyYet() const { return m_inputs.members.isEmpty(); }
    // A cell's tooltip: the first word of the trimmed name, else the display name.
    static QString hoverLabel(const Profile &member);
    static QString removeItemText(const Profile &member);
    static QString removeButtonHelp(const Profile &member);

    // --- Hover ---
    const std::optional<QUuid> &hoveredId() const { return m_hoveredId; }
    void enterMember(const QUuid &memberId);
    // Leaving clears the hover only when it is still this member's, so a neighbour entered in
    // between stays hovered.
    void leaveMember(const QUuid &memberId);
    bool showsRemoveButton(const Profile &member) const;

    // --- Adding ---
    bool isPicking() const { return m_isPicking; }
    void beginPicking();
    void pickCandidate(const QUuid &candidateId);
    void dismissPicking();
    QList<Profile> localCandidates() const;
    QList<Profile> externalCandidates() const;
    // The organisation badge of a candidate's row, empty for none.
    QString candidateBadge(const Profile &candidate) const;
    // The popover list's height in unscaled points: a row per candidate and room for the
    // "External" heading when it shows, at most 300.
    int candidatesListHeight() const;

    // --- Removing ---
    bool isRemoveConfirmPresented() const { return m_removeConfirmPresented; }
    void requestRemoval(const QUuid &memberId);
    void cancelRemoval();
    void confirmRemoval();
    // The alert went away, by either button or from outside.
    void dismissRemoveConfirm();
    QString removeConfirmTitle() const;
    QString removeConfirmMessage() const;

signals:
    void changed();
    void addRequested(const QUuid &personId);
    void removeRequested(const QUuid &memberId);
    // The add control opened: what the candidates come from should be read again.
    void refreshCandidatesRequested();

private:
    std::optional<Profile> memberWithId(const QUuid &memberId) const;
    void publishRows();

    MacMemberAvatarListModel *m_visibleRows;
    MacMemberAvatarListModel *m_removableHiddenRows;
    MacMemberAvatarListModel *m_localCandidateRows;
    MacMemberAvatarListModel *m_externalCandidateRows;

    Inputs m_inputs;
    std::optional<QUuid> m_hoveredId;
    bool m_isPicking = false;
    std::optional<Profile> m_removeTarget;
    bool m_removeConfirmPresented = false;
};

/*
 * Derives the project header's avatar stack from one Inputs snapshot plus its own hover, popover
 * and removal-confirmation state. Each emit of changed() also runs publishRows, so the four list
 * models are rebuilt after every step. Members split at inputs.limit into visible and hidden;
 * candidates split by whether their organisation equals the viewer's. Additions and removals leave
 * only as signals, and the member list changes only through the next setInputs.
 */
#include "ui/projectpage/MacMemberAvatarStack.h"

#include "design/ProfileNames.h"
#include "platform/foundation/UuidText.h"
#include "services/domain/MembershipRules.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <algorithm>

MacMemberAvatarStack::MacMemberAvatarStack(QObject *parent)
    : QObject(parent), m_visibleRows(new MacMemberAvatarListModel(this)),
      m_removableHiddenRows(new MacMemberAvatarListModel(this)),
      m_localCandidateRows(new MacMemberAvatarListModel(this)),
      m_externalCandidateRows(new MacMemberAvatarListModel(this))
{
    // Listening to its own signal keeps the row models in step with every scalar property; the
    // models are children of this object and die with it.
    connect(this, &MacMemberAvatarStack::changed, this, &MacMemberAvatarStack::publishRows);
}

void MacMemberAvatarStack::publishRows()
{
    // Each row is keyed by the uppercase id text, and its flags and badge are evaluated against
    // the current hover and inputs.
    const auto rowsOf = [this](const QList<Profile> &people) {
        QList<MacMemberAvatarRow> rows;
        rows.reserve(people.size());
        for (const Profile &person : people)
            rows.append({UuidText::upper(person.id), person, canRemove(person), showsRemoveButton(person),
                         candidateBadge(person)});
        return rows;
    };
    m_visibleRows->setRows(rowsOf(visibleMembers()));
    m_removableHiddenRows->setRows(rowsOf(removableHiddenMembers()));
    m_localCandidateRows->setRows(rowsOf(localCandidates()));
    m_externalCandidateRows->setRows(rowsOf(externalCandidates()));
}

void MacMemberAvatarStack::enterMemberById(const QString &memberId)
{
    if (const std::optional<QUuid> id = UuidText::parse(memberId))
        enterMember(*id);
}

void MacMemberAvatarStack::leaveMemberById(const QString &memberId)
{
    if (const std::optional<QUuid> id = UuidText::parse(memberId))
        leaveMember(*id);
}

void MacMemberAvatarStack::pickCandidateById(const QString &candidateId)
{
    if (const std::optional<QUuid> id = UuidText::parse(candidateId))
        pickCandidate(*id);
}

void MacMemberAvatarStack::requestRemovalById(const QString &memberId)
{
    if (const std::optional<QUuid> id = UuidText::parse(memberId))
        requestRemoval(*id);
}

void MacMemberAvatarStack::setInputs(Inputs inputs)
{
    // A negative limit becomes 0, which shows nobody and puts every member behind the overflow
    // chip.
    inputs.limit = std::max(0, inputs.limit);
    m_inputs = std::move(inputs);
    emit changed();
}

bool MacMemberAvatarStack::canEditMembers() const
{
    // Editing needs all three: manage rights, and the page taking both additions and removals.
    return m_inputs.canManage && m_inputs.takesAdditions && m_inputs.takesRemovals;
}

bool MacMemberAvatarStack::canRemove(const Profile &member) const
{
    // A member who manages the project is never removable, whatever the viewer's rights.
    return canEditMembers() && !profileManagesProject(member, m_inputs.project);
}

QList<Profile> MacMemberAvatarStack::visibleMembers() const
{
    // mid clips at the end: 4 members with limit 6 shows all 4.
    return m_inputs.members.mid(0, m_inputs.limit);
}

QList<Profile> MacMemberAvatarStack::hiddenMembers() const
{
    // With 7 members and limit 6 only the 7th is hidden, so overflowCount is 1 and the chip reads
    // "+1".
    if (m_inputs.members.size() <= m_inputs.limit)
        return {};
    return m_inputs.members.mid(m_inputs.limit);
}

QString MacMemberAvatarStack::overflowText() const
{
    return QStringLiteral("+%1").arg(overflowCount());
}

QString MacMemberAvatarStack::overflowHelp() const
{
    QStringList names;
    for (const Profile &member : hiddenMembers())
        names.append(profile_names::displayName(member));
    return names.join(QStringLiteral(", "));
}

QList<Profile> MacMemberAvatarStack::removableHiddenMembers() const
{
    QList<Profile> removable;
    for (const Profile &member : hiddenMembers()) {
        if (canRemove(member))
            removable.append(member);
    }
    return removable;
}

QString MacMemberAvatarStack::hoverLabel(const Profile &member)
{
    // Compiled once and shared by every call.
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    // A name of "  First Last " gives "First"; a missing or blank name falls back to the display
    // name.
    const QStringList words = member.name.value_or(QString()).trimmed().split(whiteSpace, Qt::SkipEmptyParts);
    return words.isEmpty() ? profile_names::displayName(member) : words.first();
}

QString MacMemberAvatarStack::removeItemText(const Profile &member)
{
    return QStringLiteral("Remove ") + profile_names::displayName(member) + QStringLiteral(" from Project");
}

QString MacMemberAvatarStack::removeButtonHelp(const Profile &member)
{
    return QStringLiteral("Remove ") + profile_names::displayName(member) + QStringLiteral(" from this project");
}

// --- Hover ---

void MacMemberAvatarStack::enterMember(const QUuid &memberId)
{
    // Re-entering the same member emits nothing, so repeated enters do not rebuild the lists.
    if (m_hoveredId == memberId)
        return;
    m_hoveredId = memberId;
    emit changed();
}

void MacMemberAvatarStack::leaveMember(const QUuid &memberId)
{
    if (m_hoveredId != memberId)
        return;
    m_hoveredId.reset();
    emit changed();
}

bool MacMemberAvatarStack::showsRemoveButton(const Profile &member) const
{
    // The remove button shows on at most one cell: the hovered member, and only if removable.
    return m_hoveredId == member.id && canRemove(member);
}

// --- Adding ---

void MacMemberAvatarStack::beginPicking()
{
    // Refused while editing is barred or a write is in flight; changed goes out before the refresh
    // request, so the popover opens on the candidates already held.
    if (!canEditMembers() || m_inputs.isMutating)
        return;
    m_isPicking = true;
    emit changed();
    emit refreshCandidatesRequested();
}

void MacMemberAvatarStack::pickCandidate(const QUuid &candidateId)
{
    // Listeners of addRequested run before the popover closes.
    emit addRequested(candidateId);
    dismissPicking();
}

void MacMemberAvatarStack::dismissPicking()
{
    if (!m_isPicking)
        return;
    m_isPicking = false;
    emit changed();
}

QList<Profile> MacMemberAvatarStack::localCandidates() const
{
    QList<Profile> local;
    for (const Profile &candidate : m_inputs.candidates) {
        // Local and external use opposite tests, so each candidate lands in exactly one list; two
        // absent organisations compare equal, so a candidate without one is local when the viewer
        // has none either.
        if (candidate.organizationName == m_inputs.viewerOrgName)
            local.append(candidate);
    }
    return local;
}

QList<Profile> MacMemberAvatarStack::externalCandidates() const
{
    QList<Profile> external;
    for (const Profile &candidate : m_inputs.candidates) {
        if (candidate.organizationName != m_inputs.viewerOrgName)
            external.append(candidate);
    }
    return external;
}

QString MacMemberAvatarStack::candidateBadge(const Profile &candidate) const
{
    const std::optional<QString> &organization = candidate.organizationName;
    // No badge for a missing or empty organisation, or for the viewer's own.
    if (!organization || organization->isEmpty() || organization == m_inputs.viewerOrgName)
        return {};
    return *organization;
}

int MacMemberAvatarStack::candidatesListHeight() const
{
    // 30 points per candidate plus 16, or 40 when the External heading shows: 5 candidates with
    // some external give 150 + 40 = 190; 12 would give 400, capped at 300.
    const int rows = static_cast<int>(m_inputs.candidates.size()) * 30;
    return std::min(300, rows + (externalCandidates().isEmpty() ? 16 : 40));
}

// --- Removing ---

std::optional<Profile> MacMemberAvatarStack::memberWithId(const QUuid &memberId) const
{
    const auto found = std::find_if(m_inputs.members.cbegin(), m_inputs.members.cend(),
                                    [&memberId](const Profile &member) { return member.id == memberId; });
    // Copies the first member with that id, or nothing when none matches.
    return found == m_inputs.members.cend() ? std::nullopt : std::optional<Profile>(*found);
}

void MacMemberAvatarStack::requestRemoval(const QUuid &memberId)
{
    const std::optional<Profile> member = memberWithId(memberId);
    // Unknown ids and unremovable members are ignored; the kept copy lets the alert texts stay
    // steady while inputs change.
    if (!member || !canRemove(*member))
        return;
    m_removeTarget = member;
    m_removeConfirmPresented = true;
    emit changed();
}

void MacMemberAvatarStack::cancelRemoval()
{
    // Only the target is cleared; the presented flag stays until dismissRemoveConfirm runs.
    m_removeTarget.reset();
    emit changed();
}

void MacMemberAvatarStack::confirmRemoval()
{
    if (!m_removeTarget)
        return;
    // The id is copied before the reset, and changed goes out before removeRequested, so the view
    // has already dropped the target when listeners act.
    const QUuid memberId = m_removeTarget->id;
    m_removeTarget.reset();
    emit changed();
    emit removeRequested(memberId);
}

void MacMemberAvatarStack::dismissRemoveConfirm()
{
    if (!m_removeConfirmPresented)
        return;
    m_removeConfirmPresented = false;
    emit changed();
}

QString MacMemberAvatarStack::removeConfirmTitle() const
{
    // With no target both title and message fall back to generic texts.
    if (!m_removeTarget)
        return QStringLiteral("Remove from project?");
    return QStringLiteral("Remove ") + profile_names::displayName(*m_removeTarget)
        + QStringLiteral(" from this project?");
}

QString MacMemberAvatarStack::removeConfirmMessage() const
{
    if (!m_removeTarget)
        return QStringLiteral("Project access will be updated.");
    return QStringLiteral("They will lose access to this project. Their project task, calendar, and tracker "
                          "assignments will be cleared.");
}

#include "moc_MacMemberAvatarStack.cpp"

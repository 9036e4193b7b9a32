/*
 * Feeds the member avatar stack from the project view model and turns the stack's requests back
 * into view-model calls. feed() rebuilds the stack's whole inputs on each project, directory or
 * member-mutation change. Add and remove requests pass the person's id as upper-case text.
 */
#include "ui/projectpage/MacProjectMemberStackFeed.h"

#include "platform/foundation/UuidText.h"
#include "services/directory/DirectoryStore.h"
#include "services/domain/MembershipRules.h"
#include "store/MacDataStore.h"
#include "ui/projectpage/MacMemberAvatarStack.h"
#include "ui/projectpage/MacProjectPageWrites.h"
#include "viewmodels/projects/ProjectDetailViewModel.h"

MacProjectMemberStackFeed::MacProjectMemberStackFeed(ProjectDetailViewModel &model, MacMemberAvatarStack &stack,
                                                     Sources sources, QObject *parent)
    : QObject(parent), m_model(model), m_stack(stack), m_userId(sources.userId), m_directory(sources.directory),
      m_store(sources.store)
{
    connect(&m_model, &ProjectDetailViewModel::projectChanged, this, &MacProjectMemberStackFeed::feed);
    connect(&m_model, &ProjectDetailViewModel::directoryChanged, this, &MacProjectMemberStackFeed::feed);
    connect(&m_model, &ProjectDetailViewModel::isMutatingMembersChanged, this, &MacProjectMemberStackFeed::feed);
    connect(&m_stack, &MacMemberAvatarStack::addRequested, this,
            [this](const QUuid &personId) { m_model.addMemberById(UuidText::upper(personId)); });
    connect(&m_stack, &MacMemberAvatarStack::removeRequested, this,
            [this](const QUuid &memberId) { m_model.removeMemberById(UuidText::upper(memberId)); });
    connect(&m_stack, &MacMemberAvatarStack::refreshCandidatesRequested, this, [this] {
        // Without a directory, a refresh request does nothing.
        if (m_directory)
            MacProjectPageWrites::launch(m_directory->refreshExternalMembers());
    });
    // The first feed fills the stack before any signal arrives.
    feed();
}

void MacProjectMemberStackFeed::feed()
{
    MacMemberAvatarStack::Inputs inputs;
    inputs.project = m_model.project();
    inputs.isMutating = m_model.isMutatingMembers();
    // With no directory, members, candidates and canManage stay as a default-constructed Inputs
    // leaves them, so only the project and the mutation flag are set.
    if (m_directory) {
        inputs.members = m_directory->projectMembers(inputs.project);
        inputs.candidates = m_model.memberCandidates();
        inputs.canManage = currentUserManagesProject(inputs.project, m_directory->currentUserProfile());
    }
    if (m_store)
        inputs.viewerOrgName = m_store->snapshotForOwner(m_userId).orgName;
    m_stack.setInputs(std::move(inputs));
}

#include "moc_MacProjectMemberStackFeed.cpp"

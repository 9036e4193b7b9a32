#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

class DirectoryStore;
class MacDataStore;
class MacMemberAvatarStack;
class ProjectDetailViewModel;

// Keeps the header's avatar stack fed from the project, the directory and the model, and hands
// the stack's add, remove and refresh requests to the model and the directory. Member changes are
// not awaited: their outcome comes back as the project's new members. GUI thread.
class MacProjectMemberStackFeed final : public QObject {
    Q_OBJECT
public:
    struct Sources {
        QUuid userId;
        // Without them (component tests) the stack shows no members and offers no candidates.
        DirectoryStore *directory = nullptr;
        MacDataStore *store = nullptr;
    };

    MacProjectMemberStackFeed(ProjectDetailViewModel &model, MacMemberAvatarStack &stack, Sources sources,
                              QObject *parent = nullptr);

private:
    void feed();

    ProjectDetailViewModel &m_model;
    MacMemberAvatarStack &m_stack;
    QUuid m_userId;
    QPointer<DirectoryStore> m_directory;
    QPointer<MacDataStore> m_store;
};

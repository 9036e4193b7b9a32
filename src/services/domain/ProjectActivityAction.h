#pragma once

#include <QtCore/QString>

// A logged project action: created, renamed (to a new name) or archived.
class ProjectActivityAction {
public:
    enum class Kind { create, rename, archive };

    static ProjectActivityAction create() { return ProjectActivityAction(Kind::create, {}); }
    static ProjectActivityAction rename(QString newName)
    {
        return ProjectActivityAction(Kind::rename, std::move(newName));
    }
    static ProjectActivityAction archive() { return ProjectActivityAction(Kind::archive, {}); }

    Kind kind() const { return m_kind; }
    // The new name of a rename, unchanged; empty for the other actions.
    const QString &newName() const { return m_newName; }

    // "created project", "renamed project to: " + the shortened new name, "archived project".
    QString text() const;

    bool operator==(const ProjectActivityAction &) const = default;

private:
    ProjectActivityAction(Kind kind, QString newName) : m_kind(kind), m_newName(std::move(newName)) { }

    Kind m_kind;
    QString m_newName;
};

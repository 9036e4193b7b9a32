#pragma once

#include "models/Project.h"

#include <QtCore/QString>

#include <exception>
#include <optional>

// What the sidebar says when a project or section edit fails: none for a cancelled write, which
// the sidebar does not report; a real failure is logged and worded for the user.
struct ProjectEditFailureTexts {
    static std::optional<QString> projectCreate(const QString &name, const std::exception_ptr &error);
    static std::optional<QString> projectRename(const Project &project, const std::exception_ptr &error);
    static std::optional<QString> projectArchive(const Project &project, const std::exception_ptr &error);
    static std::optional<QString> projectDelete(const Project &project, const std::exception_ptr &error);
    static std::optional<QString> sectionWrite(const QString &prefix, const std::exception_ptr &error);

    // A created project whose list or section change the workspace no longer takes.
    static QString createdButWorkspaceChanged(const QString &name);
    // A name inside the sidebar's messages.
    static QString quoted(const QString &text);
};

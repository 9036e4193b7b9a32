#pragma once

#include "models/ProjectNote.h"
#include "platform/foundation/Json.h"
#include "services/domain/SearchTextFilter.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// The request bodies and texts that the project repository sends, built apart from the requests
// so their exact shape can be checked.
class ProjectPayloads {
public:
    static const QString personalTaskBucketName; // "__personal__"

    // The creator first, then each chosen id once, in the chosen order.
    static QList<QUuid> teamMemberIds(const QUuid &creatorId, const QList<QUuid> &chosenMemberIds);

    // A team project row: "icon" and "color" left out when absent.
    static Json teamProjectInsert(const QUuid &id, const QString &name, const std::optional<QString> &icon,
                                  const std::optional<QString> &color, const QList<QUuid> &memberIds,
                                  const QString &organizationName);
    // A full personal project row owned by `ownerId` alone, every key present.
    static Json personalProjectInsert(const QUuid &id, const QString &name, const QString &icon, const QString &color,
                                      const QUuid &ownerId);
    static Json personalTaskBucketInsert(const QUuid &id, const QUuid &ownerId);

    // The name a personal project is stored under: trimmed, not empty, not the bucket's name.
    // Throws ProjectMutationError.
    static QString validatedPersonalProjectName(const QString &typed);

    // {"project_notes": [...], "notes": contents joined by line feeds}.
    static Json notesPatch(const QList<ProjectNote> &notes);

    // The case-insensitive substring pattern of a search with "\", "%" and "_" matching
    // literally; none when the query is blank.
    static std::optional<QString> searchPattern(const QString &query);
    // The filter a project search sends: the like pattern above, or a literal regular expression
    // for a query holding "*", which the like pattern cannot match exactly.
    static std::optional<SearchTextFilter> searchFilter(const QString &query);
};

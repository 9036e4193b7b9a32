#pragma once

#include "models/LinkEntry.h"
#include "models/ProjectNote.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/Timestamp.h"
#include "platform/foundation/TimestampFormat.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// One row of "projects", identified by `id`. An absent flag is not the same value as false:
// each reader decides what absence means where it reads the flag.
struct Project {
    QUuid id;
    QString name;                 // a name beginning "__personal__" marks its owner's personal task bucket
    std::optional<QString> icon;  // an icon name or an emoji
    std::optional<QString> color; // the stored colour token, e.g. "bg-violet-500"
    std::optional<QString> avatar;
    std::optional<QList<QUuid>> memberIds;
    std::optional<bool> isArchived;
    std::optional<bool> isPersonal;
    std::optional<bool> hasTrackers;
    std::optional<QString> organizationName;
    std::optional<QString> notes; // written together with `projectNotes`
    std::optional<QList<ProjectNote>> projectNotes;
    std::optional<QList<LinkEntry>> links;
    std::optional<QString> website; // kept apart from `links`
    std::optional<QString> media;   // kept apart from `links`
    Timestamp createdAt;

    static Project fromJson(const JsonView &json, TimestampFormat format = TimestampFormat::backendText);
    Json toJson(TimestampFormat format = TimestampFormat::backendText) const;

    // A copy with `memberIds` replaced (an empty list stays present) and every other field kept.
    Project withMemberIds(QList<QUuid> newMemberIds) const;

    friend bool operator==(const Project &, const Project &) = default;
};

size_t qHash(const Project &project, size_t seed = 0);

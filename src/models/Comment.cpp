/*
 * Maps a comment row to and from JSON and hashes it. The project, task and parent ids are optional
 * on both paths, so a comment may carry any mix of them. The id, content, author and creation time
 * are required.
 */
#include "models/Comment.h"

#include "platform/foundation/HashBuilder.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonObjectWriter.h"

Comment Comment::fromJson(const JsonView &json, TimestampFormat format)
{
    const JsonObjectReader r(json, format);
    Comment comment;
    comment.id = r.required<QUuid>("id");
    comment.content = r.required<QString>("content");
    comment.projectId = r.optional<QUuid>("project_id");
    comment.taskId = r.optional<QUuid>("task_id");
    comment.userId = r.required<QUuid>("user_id");
    comment.createdAt = r.required<Timestamp>("created_at");
    comment.parentId = r.optional<QUuid>("parent_id");
    return comment;
}

Json Comment::toJson(TimestampFormat format) const
{
    // The 7 counts every key chained below, the optional ones included.
    JsonObjectWriter w(format, 7);
    w.required("id", id)
        .required("content", content)
        .optional("project_id", projectId)
        .optional("task_id", taskId)
        .required("user_id", userId)
        .required("created_at", createdAt)
        .optional("parent_id", parentId);
    return std::move(w).finish();
}

size_t qHash(const Comment &comment, size_t seed)
{
    // The hash covers all seven fields that the defaulted operator== compares, so equal comments
    // hash alike. The optional ids are fed as optionals, so presence counts as well as the value.
    return HashBuilder(seed)
        .add(comment.id)
        .add(comment.projectId)
        .add(comment.taskId)
        .add(comment.userId)
        .add(comment.content)
        .add(comment.createdAt)
        .add(comment.parentId)
        .result();
}

/*
 * Builds demo rows as Json objects and inserts them through the service client. Each builder draws
 * a fresh random id and writes every id as lowercase text. insert runs the request to completion
 * and then reads the id back from the row it was given, so the caller gets the id it will later
 * look for.
 */
#include "DemoRows.h"

#include "support/DemoBackend.h"

#include "platform/foundation/UuidText.h"

namespace demo_rows {

Json project(const QString &name, const QList<QUuid> &members)
{
    Json memberIds = Json::array();
    for (const QUuid &member : members)
        memberIds.push_back(UuidText::lowerUtf8(member));
    return Json{{"id", UuidText::lowerUtf8(QUuid::createUuid())},
                {"name", name.toStdString()},
                {"organization_name", "Harborview Studio"},
                {"member_ids", memberIds},
                {"is_personal", false},
                {"is_archived", false}};
}

Json task(const QString &title, const QUuid &project)
{
    return Json{{"id", UuidText::lowerUtf8(QUuid::createUuid())},
                {"title", title.toStdString()},
                {"project_id", UuidText::lowerUtf8(project)}};
}

QUuid insert(const QString &table, const Json &row)
{
    using zelvor::testing::DemoBackend;
    zelvor::testing::run(DemoBackend::service()->from(table).insert(row).execute());
    // The id comes from `row` itself rather than from any reply, so the row must carry an "id"
    // string.
    return QUuid::fromString(QString::fromStdString(row.at("id").get<std::string>()));
}

} // namespace demo_rows

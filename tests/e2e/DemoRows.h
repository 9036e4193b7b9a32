#pragma once
// Rows a scenario adds to the demo workspace through the service client. Each builder gives the
// row a fresh id and the columns every such row needs; a scenario adds its own columns before
// inserting.
#include "platform/foundation/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

namespace demo_rows {

// A team project of the demo organisation with `members`.
Json project(const QString &name, const QList<QUuid> &members);
// A task titled `title` in `project`.
Json task(const QString &title, const QUuid &project);
// Inserts `row` into `table` and returns the row's id.
QUuid insert(const QString &table, const Json &row);

} // namespace demo_rows

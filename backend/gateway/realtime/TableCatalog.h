#pragma once

#include "TableInfo.h"

#include <optional>

// Looks tables up by schema and name; nullopt for a table that does not exist.
class TableCatalog {
public:
    virtual ~TableCatalog() = default;
    virtual std::optional<TableInfo> table(const QString &schema, const QString &name) = 0;
};

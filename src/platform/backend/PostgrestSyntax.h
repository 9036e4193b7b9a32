#pragma once

#include <QList>
#include <QString>

namespace zelvor::backend {

// The quoting rules of the REST interface's filter grammar. Scalar operator values (eq, gt ...)
// take the rest of the parameter literally and need no quoting; values inside lists ("in"),
// arrays ("cs", "cd", "ov") and logic trees ("or") are split at reserved characters, so such
// values are wrapped in double quotes with backslash escapes.
namespace PostgrestSyntax {

bool needsQuoting(const QString &value);
QString quoteIfNeeded(const QString &value);
// "(a,b,"c,d")" for the in operator.
QString list(const QList<QString> &values);
// "{a,b,"c d"}" for array operators.
QString array(const QList<QString> &values);
// A select or on_conflict column list with white space outside double quotes removed.
QString compactColumns(const QString &columns);

} // namespace PostgrestSyntax
} // namespace zelvor::backend

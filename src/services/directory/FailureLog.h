#pragma once

#include <QtCore/QLoggingCategory>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringView>

#include <exception>

// The error-level lines of the directory and notice services: the message as written, its
// placeholders filled in order, the failure's description as the last argument.
class FailureLog {
public:
    // The failure's own text (what() of a standard exception), or a fixed text for anything else.
    static QString describe(const std::exception_ptr &failure);

    static void error(const QLoggingCategory &category, QStringView pattern, const QStringList &arguments);
};

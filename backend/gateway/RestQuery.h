#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A REST request's query string, parsed: what to select and embed, how to filter, order and
// page, per resource path ("" is the requested table, "a.b" an embedded resource).
struct RestQuery {
    struct SelectItem {
        enum class Kind { Star, Column, Embed };
        Kind kind = Kind::Column;
        QString name;
        QString alias;
        QString cast;
        QString hint;
        bool inner = false;
        std::vector<SelectItem> children;
        QString outputName() const { return alias.isEmpty() ? name : alias; }
    };

    struct Filter {
        bool isLogic = false; // "and"/"or" over children
        bool negated = false;
        QString op; // eq, neq, ..., or "and"/"or"
        QString column;
        QString value;
        std::vector<Filter> children;
    };

    struct OrderTerm {
        QString column;
        bool descending = false;
        std::optional<bool> nullsFirst;
    };

    std::vector<SelectItem> select; // empty: "*"
    QHash<QString, std::vector<Filter>> filters;
    QHash<QString, std::vector<OrderTerm>> orders;
    QHash<QString, qint64> limits;
    QHash<QString, qint64> offsets;
    QStringList columns;                  // the "columns" of an insert
    QStringList onConflict;               // the conflict target of an upsert
    QHash<QString, QString> rpcArguments; // other keys of a GET rpc call

    // Throws ApiError (PGRST100) on malformed input. rpcGet keeps plain keys as arguments.
    static RestQuery parse(const QString &rawQuery, bool rpcGet = false);
    static std::vector<SelectItem> parseSelect(const QString &text, int depth = 0);
    static Filter parseFilter(const QString &column, const QString &opAndValue);
    static std::vector<Filter> parseLogic(const QString &text, int depth = 0);
    static constexpr int maxNesting = 16; // deeper trees are refused, not recursed into
    static std::vector<OrderTerm> parseOrder(const QString &text);
    static QStringList parseList(const QString &text);      // "a,b" or "(a,"b,c")" items, unquoted
    static QString decodeComponent(const QString &encoded); // '+' is a space, then %XX
};

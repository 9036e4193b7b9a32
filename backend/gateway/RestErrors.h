#pragma once

#include "HttpReply.h"

class ApiError;
class SqlError;
struct Caller;

// PostgREST's error answers: {"code","details","hint","message"} with its HTTP statuses.
namespace RestErrors {
HttpReply reply(const ApiError &error);
HttpReply reply(const SqlError &error, const Caller &caller);
HttpReply reply(const Caller &caller); // a caller that could not be identified
int statusForSqlState(const QString &state, bool anonymous);
} // namespace RestErrors

#pragma once

#include "platform/backend/BackendError.h"
#include "platform/backend/HttpResponse.h"

#include "platform/foundation/JsonView.h"

#include <nlohmann/json.hpp>

namespace zelvor::backend {

// The error of a failed answer. Reads the error values of the REST interface
// ({code, message, details, hint}), of the auth service ({error_code | code, msg} or
// {error, error_description}) and of storage ({statusCode, error, message}); any other
// body gives an HTTP status error quoting the start of the body.
BackendError errorFromResponse(const HttpResponse &response);

// Parses a JSON body, throwing a decoding BackendError that names what went wrong.
// An empty body gives JSON null.
nlohmann::ordered_json parseJsonBody(const QByteArray &body, int status);

// Parses a JSON body for reading rows from it: the view keeps the parsed document alive.
// Fails as parseJsonBody does; an empty body gives a null view.
JsonView parseJsonDocument(const QByteArray &body, int status);

} // namespace zelvor::backend

#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"

#include <QtCore/QString>

// The answer of the check-ins page note endpoint: whether it was saved and the note as stored.
// Both keys are required.
struct CheckInsPageNoteResponse {
    bool ok = false;
    QString note;

    static CheckInsPageNoteResponse fromJson(const JsonView &json);

    friend bool operator==(const CheckInsPageNoteResponse &, const CheckInsPageNoteResponse &) = default;
};

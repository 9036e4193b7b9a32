#pragma once

#include "ui/shell/MacSignInForm.h"

#include <QtQml/qqml.h>

// Names MacSignInForm in QML, so the views that bind the application's instance
// declare its type and qmllint checks what they read from it.
struct QmlSignInForm {
    Q_GADGET
    QML_FOREIGN(MacSignInForm)
    QML_NAMED_ELEMENT(MacSignInForm)
    QML_UNCREATABLE("The application makes the sign-in form.")
};

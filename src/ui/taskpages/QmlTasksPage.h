#pragma once

#include "ui/taskpages/MacTasksPage.h"

#include <QtQml/qqmlregistration.h>

// Names the Tasks page in QML, so the view declares the type of the page it lays out and qmllint
// checks what it reads from it. The page host makes the page.
struct QmlTasksPage {
    Q_GADGET
    QML_FOREIGN(MacTasksPage)
    QML_NAMED_ELEMENT(MacTasksPage)
    QML_UNCREATABLE("The Tasks page host makes the page.")
};

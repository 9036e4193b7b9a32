#pragma once

#include <QtCore/QObject>

// The page object that answers the Task menu while it has it. The session compares targets by
// identity; the menu's items come from the page that takes it.
class MacTaskCommandTarget : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
};

#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

// The interface scale as views use it: Theme.metrics.scaled(16). Reading Theme.metrics in a
// binding makes the binding follow the scale, so a size change re-lays out open windows.
class InterfaceMetrics {
    Q_GADGET
    QML_VALUE_TYPE(interfaceMetrics)
    Q_PROPERTY(double scale MEMBER scale)

public:
    // A base metric as drawn: unchanged at scale 1, else rounded to the nearest half point.
    Q_INVOKABLE double scaled(double base) const;
    // Letter spacing: the plain product, not rounded.
    Q_INVOKABLE double tracking(double base) const { return base * scale; }

    double scale = 1.15;

    friend bool operator==(const InterfaceMetrics &, const InterfaceMetrics &) = default;
};

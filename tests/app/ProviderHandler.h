#pragma once

#include "app/MacServicesProvider.h"
#include "platform/instance/InstanceRequestHandler.h"

#include <QtCore/QString>

#include <optional>

// The running instance's side of a hand-over: selections go through the Services provider into
// the session, and activations are counted.
class ProviderHandler final : public zelvor::instance::InstanceRequestHandler {
public:
    explicit ProviderHandler(MacServicesProvider &provider) : m_provider(provider) { }
    void activate() override { ++activations; }
    std::optional<QString> addSelection(const QString &text) override { return m_provider.handleSelection(text); }
    int activations = 0;

private:
    MacServicesProvider &m_provider;
};

/*
 * Turns the process arguments into a launch request, then into the message sent to a running
 * instance.
 */
#include "app/LaunchRequest.h"

#include "app/MacServicesProvider.h"

LaunchRequest LaunchRequest::parse(const QStringList &arguments)
{
    LaunchRequest request;
    // Drops the program name; with no options left the request stays empty, which message() turns
    // into a plain activation.
    const QStringList options = arguments.mid(1);
    if (options.isEmpty())
        return request;
    if (options.size() != 2 || options.first() != u"--add-selection") {
        request.error = QStringLiteral("usage: zelvor [--add-selection TEXT]");
        return request;
    }
    // The limit counts UTF-8 bytes, not characters, so non-ASCII text reaches it sooner than its
    // length suggests.
    if (options.at(1).toUtf8().size() > MacServicesProvider::maximumSelectionBytes) {
        request.error = MacServicesProvider::unreadableSelectionText;
        return request;
    }
    request.selection = options.at(1);
    return request;
}

zelvor::instance::InstanceMessage LaunchRequest::message() const
{
    using zelvor::instance::InstanceMessage;
    if (selection)
        return InstanceMessage{InstanceMessage::Kind::addSelection, *selection};
    return InstanceMessage{InstanceMessage::Kind::activate, {}};
}

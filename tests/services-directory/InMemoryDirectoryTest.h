/*
 * Builds a real DirectoryStore on an offline client, a stub profile source and an avatar cache, so
 * lookup tests need no backend. The members are initialised in declaration order, and the
 * constructor relies on that order. The cache needs the network manager, and the store needs the
 * client plus the services built from the shared state and the cache.
 */
#pragma once

#include "OfflineClient.h"
#include "StubProfileSource.h"

#include "services/directory/AvatarImageCache.h"
#include "services/directory/DirectoryStore.h"

#include <QtNetwork/QNetworkAccessManager>

#include <gtest/gtest.h>

#include <memory>

// A directory store whose profiles come from memory and whose client never reaches a backend.
class InMemoryDirectoryTest : public ::testing::Test {
protected:
    InMemoryDirectoryTest()
        : client(offlineClient()), state(std::make_shared<StubProfileSource::State>()), avatars(network),
          store(*client, services(), nullptr)
    {
    }

    // The stub shares `state` with the fixture, so a test edits its rows and reads its counters
    // directly; the device time zone is fixed.
    DirectoryStore::Services services()
    {
        DirectoryStore::Services s;
        s.profiles = std::make_unique<StubProfileSource>(state);
        s.avatars = &avatars;
        s.deviceTimeZoneId = [] { return QStringLiteral("Europe/Berlin"); };
        return s;
    }

    std::unique_ptr<zelvor::backend::BackendClient> client;
    std::shared_ptr<StubProfileSource::State> state;
    QNetworkAccessManager network;
    AvatarImageCache avatars;
    DirectoryStore store;
};

/*
 * Tests AvatarImage against a local ImageServer whose responses can be held back per path. The
 * fixture builds a network manager, an AvatarImageCache over it and a QML engine that provides the
 * cache. Each item is placed in that engine's root context so that it reaches the cache. The tests
 * cover keeping the shown photo while a new one loads, dropping results for an address no longer
 * shown, destroying an item mid-load, and a failed fetch.
 */
#include "services-directory/ImageServer.h"
#include "support/EventLoopWait.h"
#include "support/QtTestApp.h"

#include "design/AvatarImage.h"
#include "design/QmlEngineServices.h"
#include "services/directory/AvatarImageCache.h"

#include <QtNetwork/QNetworkAccessManager>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using zelvor::testing::processEventsFor;
using zelvor::testing::waitUntil;

namespace {

class AvatarImageTest : public ::testing::Test {
protected:
    AvatarImageTest()
    {
        ensureQtGuiApp();
        network = std::make_unique<QNetworkAccessManager>();
        cache = std::make_unique<AvatarImageCache>(*network);
        QmlEngineServices::provide(engine, *cache);
    }

    // The item as its engine makes it: in a context of the engine that has the cache.
    void inEngine(AvatarImage &item) { QQmlEngine::setContextForObject(&item, engine.rootContext()); }

    // cache is built over *network, and declaring network first keeps it alive until after cache
    // is destroyed.
    std::unique_ptr<QNetworkAccessManager> network;
    std::unique_ptr<AvatarImageCache> cache;
    QQmlEngine engine;
    ImageServer server;
};

TEST_F(AvatarImageTest, LoadsAnHttpPhotoAndKeepsTheOldOneUntilTheNewArrives)
{
    AvatarImage item;
    inEngine(item);
    item.setSource(server.url(QStringLiteral("/mia.png")).toString());
    ASSERT_TRUE(waitUntil([&] { return item.hasImage(); }));

    const QString held = QStringLiteral("/sam.png");
    // hold keeps the server from answering that path until release, which leaves the item
    // mid-load.
    server.hold(held);
    QSignalSpy hasImage(&item, &AvatarImage::hasImageChanged);
    item.setSource(server.url(held).toString());
    ASSERT_TRUE(waitUntil([&] { return server.requests(held) == 1; }));
    // A short extra spin gives any early clearing of the old image the chance to happen before the
    // check.
    processEventsFor(50);
    EXPECT_TRUE(item.hasImage()) << "the previous photo stays while the new one loads";
    server.release(held);
    ASSERT_TRUE(waitUntil([&] { return cache->contains(server.url(held)); }));
    EXPECT_TRUE(item.hasImage());
    // No hasImageChanged at all: the flag stayed true from the old photo through the swap.
    EXPECT_EQ(hasImage.count(), 0);

    // Clearing the source drops the image at once, without waiting for events.
    item.setSource(QString());
    EXPECT_FALSE(item.hasImage());
}

TEST_F(AvatarImageTest, ALateResultForAnOldAddressIsDropped)
{
    AvatarImage item;
    inEngine(item);
    const QString slow = QStringLiteral("/slow.png");
    server.hold(slow);
    item.setSource(server.url(slow).toString());
    ASSERT_TRUE(waitUntil([&] { return server.requests(slow) == 1; }));
    // Switching to a file: address while the HTTP fetch is held must clear the image right away.
    item.setSource(QStringLiteral("file:///etc/hostname"));
    EXPECT_FALSE(item.hasImage());
    server.release(slow);
    // Waiting until the cache holds the slow photo shows that its result was delivered before the
    // check that it was ignored.
    ASSERT_TRUE(waitUntil([&] { return cache->contains(server.url(slow)); }));
    processEventsFor(50);
    EXPECT_FALSE(item.hasImage()) << "the photo of an address no longer shown never appears";
}

TEST_F(AvatarImageTest, AnItemDestroyedWhileLoadingIsLeftAlone)
{
    const QString slow = QStringLiteral("/gone.png");
    server.hold(slow);
    {
        // The item is destroyed at the end of this block while its request is still held.
        AvatarImage item;
        inEngine(item);
        item.setSource(server.url(slow).toString());
        ASSERT_TRUE(waitUntil([&] { return server.requests(slow) == 1; }));
    }
    server.release(slow);
    // The cache still finishes and stores the fetch after the item that asked for it is gone, and
    // the delivery must not touch the destroyed item.
    EXPECT_TRUE(waitUntil([&] { return cache->contains(server.url(slow)); }));
}

TEST_F(AvatarImageTest, AFailedPhotoShowsNothing)
{
    AvatarImage item;
    inEngine(item);
    item.setSource(server.url(QStringLiteral("/missing")).toString());
    // The server does not serve /missing. After 200 ms the item has no image and the server saw
    // exactly one request, so there was no retry in that time.
    processEventsFor(200);
    EXPECT_FALSE(item.hasImage());
    EXPECT_EQ(server.requests(QStringLiteral("/missing")), 1);
}

} // namespace

/*
 * Loads an avatar photo and paints it clipped to a circle. setSource bumps a generation counter,
 * cancels any load in flight and starts a coroutine that asks the engine's AvatarImageCache for
 * the image. load applies its result only if the item still exists and its generation is
 * unchanged. setImage repaints and signals only when hasImage flips.
 */
#include "design/AvatarImage.h"

#include "design/QmlEngineServices.h"
#include "platform/async/RunToEnd.h"
#include "services/directory/AvatarAddress.h"
#include "services/directory/AvatarImageCache.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

AvatarImage::AvatarImage(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

AvatarImage::~AvatarImage()
{
    if (m_loadCancellation)
        m_loadCancellation->cancel();
}

void AvatarImage::setSource(const QString &source)
{
    if (m_source == source)
        return;
    m_source = source;
    emit sourceChanged();

    // The counter is bumped before cancelling, so a load for the old address that still completes
    // finds a different generation and is dropped.
    ++m_generation;
    if (m_loadCancellation)
        m_loadCancellation->cancel();
    m_loadCancellation.reset();
    const std::optional<QUrl> url = avatar_address::fetchable(source);
    AvatarImageCache *cache = QmlEngineServices::find<AvatarImageCache>(qmlEngine(this));
    if (!url || !cache) {
        // With no fetchable address or no cache, the photo is cleared at once rather than waiting
        // for a later result.
        setImage({});
        return;
    }
    m_loadCancellation = std::make_unique<zelvor::async::CancellationSource>();
    m_load = zelvor::async::SharedTask<bool>::start(
        zelvor::async::runToEnd(load(*cache, *url, m_generation, m_loadCancellation->token())));
}

QCoro::Task<> AvatarImage::load(AvatarImageCache &cache, QUrl url, quint64 generation,
                                zelvor::async::CancellationToken token)
{
    // The coroutine may resume after the item is destroyed, which makes the QPointer null, so self
    // is checked before any member is touched.
    const QPointer<AvatarImage> self(this);
    std::optional<QImage> image;
    try {
        image = co_await cache.image(url, std::move(token));
    } catch (...) {
        co_return; // superseded or gone: a later load decides what shows
    }
    if (!self || self->m_generation != generation)
        co_return;
    self->setImage(image.value_or(QImage()));
}

void AvatarImage::setImage(const QImage &image)
{
    const bool had = hasImage();
    m_image = image;
    update();
    if (had != hasImage())
        emit hasImageChanged();
}

void AvatarImage::paint(QPainter *painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QRectF bounds(0, 0, width(), height());
    // Fill the circle keeping the photo's proportions: the longer side overflows and is cut.
    const QSizeF imageSize = m_image.size();
    // The larger ratio makes the image cover both sides. A 40×40 item with an 80×40 image gives
    // scale max(0.5, 1) = 1 and a drawn size of 80×40 at x = -20, so 20 pixels are cut from each
    // side.
    const qreal scale = std::max(bounds.width() / imageSize.width(), bounds.height() / imageSize.height());
    const QSizeF drawn = imageSize * scale;
    const QRectF target(bounds.center().x() - drawn.width() / 2, bounds.center().y() - drawn.height() / 2,
                        drawn.width(), drawn.height());
    QPainterPath circle;
    circle.addEllipse(bounds);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(circle);
    painter->drawImage(target, m_image);
}

#include "moc_AvatarImage.cpp"

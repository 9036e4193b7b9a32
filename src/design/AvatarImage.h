#pragma once

#include "platform/async/CancellationSource.h"
#include "platform/async/SharedTask.h"

#include <QtGui/QImage>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickPaintedItem>

class AvatarImageCache;

// A person's photo from its address, through the avatar cache the application gave the item's
// engine (none: initials only), drawn filling a circle
// (cropped on its longer side). Only http and https addresses are fetched; anything else leaves
// the item empty (hasImage false) so the view shows initials. The previous photo stays until
// the new address's result arrives; a result for an address no longer current is dropped.
class AvatarImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY hasImageChanged)

public:
    explicit AvatarImage(QQuickItem *parent = nullptr);
    ~AvatarImage() override;

    QString source() const { return m_source; }
    void setSource(const QString &source);
    bool hasImage() const { return !m_image.isNull(); }

    void paint(QPainter *painter) override;

signals:
    void sourceChanged();
    void hasImageChanged();

private:
    QCoro::Task<> load(AvatarImageCache &cache, QUrl url, quint64 generation, zelvor::async::CancellationToken token);
    void setImage(const QImage &image);

    QString m_source;
    QImage m_image;
    quint64 m_generation = 0;
    std::unique_ptr<zelvor::async::CancellationSource> m_loadCancellation;
    zelvor::async::SharedTask<bool> m_load;
};

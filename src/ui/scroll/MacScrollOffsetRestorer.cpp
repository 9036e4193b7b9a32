/*
 * Connects a QML item to the MacScrollMemory on its engine. When the component completes, it
 * builds one MacScrollRestore aimed at the nearest Flickable above it and passes that restore's
 * finished signal on as restored. The Flickable adapter looks up the parent chain again on every
 * call, so a list that parents the item late is still found.
 */
#include "ui/scroll/MacScrollOffsetRestorer.h"

#include "design/QmlEngineServices.h"
#include "ui/scroll/MacScrollMemory.h"
#include "ui/scroll/MacScrollRestore.h"
#include "ui/scroll/MacScrollTarget.h"

#include <QtQml/QQmlEngine>

namespace {

// The nearest Flickable above the restorer, looked up afresh on every attempt because the list
// may not be parented yet when the restore starts.
class EnclosingFlickable final : public MacScrollTarget {
public:
    explicit EnclosingFlickable(QQuickItem *item) : m_item(item) { }

    // In each attempt, MacScrollRestore checks isAvailable before it reads the heights or scrolls.
    bool isAvailable() const override { return flickable() != nullptr; }
    double contentHeight() const override { return flickable()->property("contentHeight").toDouble(); }
    double viewportHeight() const override { return flickable()->height(); }
    void scrollTo(double offset) override
    {
        QQuickItem *list = flickable();
        // contentY is measured from originY, which need not be 0, so the offset from the top of
        // the content is shifted into the Flickable's own coordinates.
        list->setProperty("contentY", offset + list->property("originY").toDouble());
    }

private:
    QQuickItem *flickable() const
    {
        // The walk starts at the parent, so the restorer itself never counts; once the item is
        // destroyed, the QPointer is null and no list is found.
        for (QQuickItem *item = m_item ? m_item->parentItem() : nullptr; item; item = item->parentItem()) {
            if (item->inherits("QQuickFlickable"))
                return item;
        }
        return nullptr;
    }

    QPointer<QQuickItem> m_item;
};

} // namespace

MacScrollOffsetRestorer::MacScrollOffsetRestorer(QQuickItem *parent) : QQuickItem(parent)
{
    // Takes no mouse buttons, so clicks reach the list beneath it.
    setAcceptedMouseButtons(Qt::NoButton);
}

MacScrollOffsetRestorer::~MacScrollOffsetRestorer() = default;

void MacScrollOffsetRestorer::setKey(const QString &key)
{
    // Only the key set by componentComplete is used; changing it later starts no new restore.
    if (m_key == key)
        return;
    m_key = key;
    emit keyChanged();
}

void MacScrollOffsetRestorer::componentComplete()
{
    QQuickItem::componentComplete();
    MacScrollMemory *memory = QmlEngineServices::find<MacScrollMemory>(qmlEngine(this));
    // Without a memory on the engine or without a key, no restore is made and restored is never
    // emitted.
    if (!memory || m_key.isEmpty())
        return;
    // The restore is parented to this item, so it dies with it, and its destructor then frees the
    // key if the restore was still running.
    m_restore = new MacScrollRestore(*memory, m_key, std::make_unique<EnclosingFlickable>(this), this);
    connect(m_restore, &MacScrollRestore::finished, this, &MacScrollOffsetRestorer::restored);
}

#include "moc_MacScrollOffsetRestorer.cpp"

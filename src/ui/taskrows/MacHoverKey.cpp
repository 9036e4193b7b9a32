/*
 * enter always takes the key; leave clears it only while the leaving button still owns it, and
 * setKey emits keyChanged only on a real change.
 */
#include "ui/taskrows/MacHoverKey.h"

void MacHoverKey::enter(const QString &key)
{
    setKey(key);
}

void MacHoverKey::leave(const QString &key)
{
    if (m_key == key)
        setKey(QString());
}

void MacHoverKey::setKey(const QString &key)
{
    if (m_key == key)
        return;
    m_key = key;
    emit keyChanged();
}

#include "moc_MacHoverKey.cpp"

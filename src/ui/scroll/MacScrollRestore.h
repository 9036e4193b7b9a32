#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include <memory>

class MacScrollMemory;
class MacScrollTarget;

// Puts one list back at its remembered offset: once a frame, for at most 40 frames, it waits
// until the content is tall enough and then scrolls; on the last frame it scrolls as far as the
// content allows, and it gives up only when no list is ever found. The key counts as restoring
// until it ends, so the offsets the restore causes are not recorded.
class MacScrollRestore : public QObject {
    Q_OBJECT
public:
    static constexpr int attempts = 40;
    static constexpr int frameMillis = 16;

    // Starts when a target is remembered; otherwise does nothing and reports finished at once.
    MacScrollRestore(MacScrollMemory &memory, QString key, std::unique_ptr<MacScrollTarget> target,
                     QObject *parent = nullptr);
    ~MacScrollRestore() override;

    bool isRunning() const { return m_timer.isActive(); }

signals:
    void finished();

private:
    void attempt();
    void end();

    QPointer<MacScrollMemory> m_memory;
    QString m_key;
    std::unique_ptr<MacScrollTarget> m_target;
    double m_targetOffset = 0;
    int m_attemptsLeft = attempts;
    QTimer m_timer;
};

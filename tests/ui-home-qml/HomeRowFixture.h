#pragma once

#include "platform/foundation/ManualClock.h"
#include "ui/home/MacHomePage.h"
#include "viewmodels/home/MacHomeModel.h"

#include <QtCore/QObject>
#include <QtCore/QTimeZone>

#include <memory>

// A real My Home page without a store, as the singleton Fixture of "HomeRowTest": the rows of
// the tests hand their clicks to it, and it tells whether completed tasks show. GUI thread.
class HomeRowFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(MacHomePage *page READ page CONSTANT)
    Q_PROPERTY(bool showsCompleted READ showsCompleted NOTIFY showsCompletedChanged)

public:
    HomeRowFixture()
    {
        const QUuid user = QUuid::createUuid();
        TaskPageEnvironment environment;
        environment.currentUserId = [user] { return std::optional<QUuid>(user); };
        environment.calendar = CalendarContext(QTimeZone::utc(), QLocale(QLocale::English, QLocale::UnitedStates),
                                               Qt::Sunday, std::make_shared<ManualClock>(Timestamp::fromSeconds(0)));
        MacHomePage::Parts parts;
        parts.userId = user;
        parts.model = std::make_unique<MacHomeModel>(environment);
        m_page = std::make_unique<MacHomePage>(std::move(parts));
        connect(&m_page->model(), &MacHomeModel::showCompletedChanged, this, &HomeRowFixture::showsCompletedChanged);
    }

    MacHomePage *page() const { return m_page.get(); }
    bool showsCompleted() const { return m_page->model().showCompleted(); }

signals:
    void showsCompletedChanged();

private:
    std::unique_ptr<MacHomePage> m_page;
};

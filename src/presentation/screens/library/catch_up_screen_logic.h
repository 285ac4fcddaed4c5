#pragma once

#include "repository/models/watching.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <optional>

class WatchingCubit;

// The player's title of an episode card: "Episode 2: The Storm" for the
// second card of the row.
[[nodiscard]] QString episodeTitle(int place, const QString &title);

// What the continue-watching screen decides: the selected tab, what a chosen
// card plays, and the position reached, stored in the card's entry, which
// moves to the front of its row.
class CatchUpScreenLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(WatchingCubit *watching READ watching WRITE setWatching NOTIFY watchingChanged)
    // Movies (0) or Series (1).
    Q_PROPERTY(int selectedTab READ selectedTab WRITE selectTab NOTIFY selectedTabChanged)

public:
    enum Tab { Movies, Series };
    Q_ENUM(Tab)

    explicit CatchUpScreenLogic(QObject *parent = nullptr);

    [[nodiscard]] WatchingCubit *watching() const;
    void setWatching(WatchingCubit *watching);
    [[nodiscard]] int selectedTab() const { return m_selectedTab; }
    void selectTab(int tab);

    // A card of a tab's row was chosen: what the player is opened with,
    // {link, title, resumePosition} (0: from the beginning without asking);
    // nothing for a row that is not there. The entry waits for the player's
    // result.
    Q_INVOKABLE QVariantMap replay(int tab, int row);
    // The player closed with undefined or [position, duration] in seconds.
    Q_INVOKABLE void finished(const QVariant &result);
    // Forgets the whole history.
    Q_INVOKABLE void clear();

signals:
    void watchingChanged();
    void selectedTabChanged();
    // The replayed entry is stored and shown first in the tab's row.
    void movedToFront(int tab);

private:
    struct Replaying
    {
        Tab tab;
        WatchingModel entry;
    };

    QCoro::Task<> store(Replaying replayed);

    QPointer<WatchingCubit> m_watching;
    int m_selectedTab = Movies;
    std::optional<Replaying> m_replaying;
};

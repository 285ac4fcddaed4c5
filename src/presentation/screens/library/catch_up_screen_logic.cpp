/*
 * Replays an entry of the watch history and hands the position reached back to the cubit. replay()
 * keeps a copy of the chosen entry and returns what the player opens with; finished() takes that
 * copy out, updates its position and passes it to store(). Without a replay() before it,
 * finished() does nothing.
 */
#include "presentation/screens/library/catch_up_screen_logic.h"

#include "helpers/helpers.h"
#include "helpers/log.h"
#include "logic/cubits/watch/watching_cubit.h"
#include "logic/models/record_list_model.h"
#include "presentation/screens/player/player_result.h"
#include "presentation/widgets/library/watch_progress.h"

#include <utility>

QString episodeTitle(int place, const QString &title)
{
    // The title goes in last, so a "%1" inside it is shown as it is and not taken for a
    // placeholder.
    return QStringLiteral("Episode %1: %2").arg(place).arg(title);
}

CatchUpScreenLogic::CatchUpScreenLogic(QObject *parent) : QObject(parent) {}

WatchingCubit *CatchUpScreenLogic::watching() const
{
    return m_watching;
}

void CatchUpScreenLogic::setWatching(WatchingCubit *watching)
{
    if (m_watching == watching)
        return;
    m_watching = watching;
    emit watchingChanged();
}

void CatchUpScreenLogic::selectTab(int tab)
{
    if (tab == m_selectedTab || (tab != Movies && tab != Series))
        return;
    m_selectedTab = tab;
    emit selectedTabChanged();
}

QVariantMap CatchUpScreenLogic::replay(int tab, int row)
{
    if (!m_watching || (tab != Movies && tab != Series))
        return {};
    const RecordListModel *list = tab == Movies ? m_watching->movies() : m_watching->series();
    const RecordHandle record = list->record(row);
    const WatchingModel *entry = record.get<WatchingModel>();
    if (!entry)
        return {};
    // Copied, because the pointer comes from the local record handle, while finished() needs the
    // entry after this call has returned.
    m_replaying = Replaying{Tab(tab), *entry};
    const QString title = displayText(entry->title(), kShownLineBytes);
    // Rows count from 0 and episodes from 1: row 1 of Series is titled "Episode 2: ...".
    return {{QStringLiteral("link"), displayText(entry->stream())},
            {QStringLiteral("title"), tab == Movies ? title : episodeTitle(row + 1, title)},
            {QStringLiteral("resumePosition"),
             WatchPoint{entry->sliderValue(), entry->durationStrm()}.resumeAt()}};
}

void CatchUpScreenLogic::finished(const QVariant &result)
{
    // Emptied before the checks, so one replay is stored at most once.
    std::optional<Replaying> replayed = std::exchange(m_replaying, std::nullopt);
    if (!replayed)
        return;
    if (replayed->tab == Series)
        writeLog(QStringLiteral("DATA: ") + playerResultText(result));
    // An undefined result converts to an empty list, which leaves the stored entry as it was.
    const QVariantList pair = result.toList();
    if (pair.size() != 2)
        return;
    // The stream's length stays as first recorded.
    replayed->entry.setSliderValue(pair[0].toDouble());
    store(std::move(*replayed));
}

QCoro::Task<> CatchUpScreenLogic::store(Replaying replayed)
{
    // This object may be destroyed during the await, so the signal below is sent only if it still
    // exists.
    QPointer<CatchUpScreenLogic> self(this);
    QPointer<WatchingCubit> watching = m_watching;
    if (!watching)
        co_return;
    if (replayed.tab == Movies)
        co_await watching->addMovie(std::move(replayed.entry));
    else
        co_await watching->addSerie(std::move(replayed.entry));
    if (self)
        emit movedToFront(replayed.tab);
}

void CatchUpScreenLogic::clear()
{
    if (m_watching)
        m_watching->clearData();
}

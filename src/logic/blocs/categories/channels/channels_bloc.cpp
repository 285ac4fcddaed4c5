/*
 * Loads the streams of one category and keeps only the answer to the latest request. getChannels
 * checks the section and passes it to onGetChannels, which cancels the request before it, emits
 * ChannelsLoading and waits. The answer becomes the section's success state or ChannelsFailure,
 * and each state change also refreshes the list model. The running number in m_lastEvent decides
 * whether an answer still counts.
 */
#include "logic/blocs/categories/channels/channels_bloc.h"

#include "helpers/log.h"
#include "repository/api/iptv.h"

#include <QPointer>

ChannelsBloc::ChannelsBloc(const IpTvApi &ipTvApi, QObject *parent)
    : StateHolder(ChannelsLoading{}, parent), m_ipTvApi(ipTvApi)
{
    connect(this, &StateHolderBase::stateChanged, this, [this] {
        // Held for the whole visit and shared with the model, so the vector stays alive without
        // being copied.
        const std::shared_ptr<const ChannelsState> current = state();
        std::visit(
            [&](const auto &shown) {
                if constexpr (requires { shown.channels; })
                    m_model.show(
                        ChannelListModel::List<typename decltype(shown.channels)::value_type>(
                            current, &shown.channels));
                else
                    m_model.clear();
            },
            *current);
    });
}

void ChannelsBloc::getChannels(const QString &categoryId, Section section)
{
    // Indexed by Section, so the order must match that enum: Movies is 1 and picks
    // TypeCategory::movies.
    static constexpr TypeCategory sections[] = {TypeCategory::live, TypeCategory::movies,
                                                TypeCategory::series};
    // Must come before the lookup, as a number such as 3 would read past the array.
    if (section < Live || section > Series) {
        writeLog(QStringLiteral("Error: no stream section ") + QString::number(int(section)));
        return;
    }
    add({categoryId, sections[section]});
}

ChannelsBloc::Kind ChannelsBloc::kind() const
{
    // The cast below is right only while Kind and the variant list their alternatives in the same
    // order.
    static_assert(
        std::is_same_v<std::variant_alternative_t<Loading, ChannelsState>, ChannelsLoading> &&
        std::is_same_v<std::variant_alternative_t<LiveSuccess, ChannelsState>,
                       ChannelsLiveSuccess> &&
        std::is_same_v<std::variant_alternative_t<MovieSuccess, ChannelsState>,
                       ChannelsMovieSuccess> &&
        std::is_same_v<std::variant_alternative_t<SeriesSuccess, ChannelsState>,
                       ChannelsSeriesSuccess> &&
        std::is_same_v<std::variant_alternative_t<Failure, ChannelsState>, ChannelsFailure>);
    return Kind(state()->index());
}

template <class Success, class Record>
void ChannelsBloc::emitAnswer(std::optional<std::vector<Record>> channels)
{
    // An empty vector is still a success; only a missing one is a failure.
    if (channels)
        emitState(Success{std::move(*channels)});
    else
        emitState(ChannelsFailure{});
}

QCoro::Task<> ChannelsBloc::onGetChannels(GetLiveChannelsEvent event)
{
    QPointer<ChannelsBloc> self(this);
    // Raised before the older request is cancelled, so that one is already stale however soon it
    // resumes. If event 1 is waiting when event 2 arrives, m_lastEvent is 2 and the answer to 1 is
    // dropped.
    const std::uint64_t thisEvent = ++m_lastEvent;
    // The list still on its way is thrown away when it comes: stop reading it.
    if (m_running)
        m_running->cancel();
    m_running = std::make_shared<RequestCancellation>();
    // Copied before the state is emitted: a listener may start another event at once and replace
    // m_running, and this request must keep its own token.
    const std::shared_ptr<RequestCancellation> cancellation = m_running;
    emitState(ChannelsLoading{});
    switch (event.section) {
    case TypeCategory::live: {
        QCoro::Task<IpTvApi::List<ChannelLive>> loading =
            m_ipTvApi.getLiveChannels(event.categoryId, cancellation);
        IpTvApi::List<ChannelLive> channels = co_await loading;
        // The order matters: m_lastEvent may be read only once the object is known to exist.
        if (self && thisEvent == m_lastEvent)
            emitAnswer<ChannelsLiveSuccess>(std::move(channels));
        break;
    }
    case TypeCategory::movies: {
        QCoro::Task<IpTvApi::List<ChannelMovie>> loading =
            m_ipTvApi.getMovieChannels(event.categoryId, cancellation);
        IpTvApi::List<ChannelMovie> channels = co_await loading;
        if (self && thisEvent == m_lastEvent)
            emitAnswer<ChannelsMovieSuccess>(std::move(channels));
        break;
    }
    case TypeCategory::series: {
        QCoro::Task<IpTvApi::List<ChannelSerie>> loading =
            m_ipTvApi.getSeriesChannels(event.categoryId, cancellation);
        IpTvApi::List<ChannelSerie> channels = co_await loading;
        if (self && thisEvent == m_lastEvent)
            emitAnswer<ChannelsSeriesSuccess>(std::move(channels));
        break;
    }
    }
}

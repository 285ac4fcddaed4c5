#pragma once

#include "logic/models/channel_list_model.h"
#include "logic/state_holder.h"
#include "repository/models/type_category.h"

#include <QCoroTask>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class IpTvApi;
class RequestCancellation;

// Loads the streams of one category of any section.
struct GetLiveChannelsEvent
{
    QString categoryId;
    TypeCategory section;
};

struct ChannelsLoading
{};
struct ChannelsLiveSuccess
{
    std::vector<ChannelLive> channels;
};
struct ChannelsMovieSuccess
{
    std::vector<ChannelMovie> channels;
};
struct ChannelsSeriesSuccess
{
    std::vector<ChannelSerie> channels;
};
// The list could not be had (not an empty category).
struct ChannelsFailure
{};
using ChannelsState = std::variant<ChannelsLoading, ChannelsLiveSuccess, ChannelsMovieSuccess,
                                   ChannelsSeriesSuccess, ChannelsFailure>;

// The stream list of the category last asked for, whichever section. A newer
// event supersedes an older one still waiting: the older request is
// cancelled and its answer dropped, so a slow first category never shows
// under the second one's title, nor is read to its end for nothing.
class ChannelsBloc : public StateHolder<ChannelsState>
{
    Q_OBJECT
    Q_PROPERTY(Kind kind READ kind NOTIFY stateChanged)
    // The streams of the state; record(row) hands over a row's whole record.
    Q_PROPERTY(ChannelListModel *channels READ channels CONSTANT)

public:
    // A fixed type: any number QML passes is a value to check.
    enum Section : int { Live, Movies, Series };
    Q_ENUM(Section)
    // The state's alternative: ChannelsLoading, ChannelsLiveSuccess,
    // ChannelsMovieSuccess, ChannelsSeriesSuccess or ChannelsFailure.
    enum Kind { Loading, LiveSuccess, MovieSuccess, SeriesSuccess, Failure };
    Q_ENUM(Kind)

    explicit ChannelsBloc(const IpTvApi &ipTvApi, QObject *parent = nullptr);

    // The handler runs on by itself; the task only tells when it is done.
    QCoro::Task<> add(GetLiveChannelsEvent event) { return onGetChannels(std::move(event)); }
    // A section that is none of the three does nothing but write a debug line.
    Q_INVOKABLE void getChannels(const QString &categoryId, ChannelsBloc::Section section);

    [[nodiscard]] Kind kind() const;
    [[nodiscard]] ChannelListModel *channels() { return &m_model; }

private:
    QCoro::Task<> onGetChannels(GetLiveChannelsEvent event);
    // The section's success state, or the failure for no list.
    template <class Success, class Record>
    void emitAnswer(std::optional<std::vector<Record>> channels);
    const IpTvApi &m_ipTvApi;
    // Counts the events; an answer to any but the last is stale.
    std::uint64_t m_lastEvent = 0;
    // The request of the last event.
    std::shared_ptr<RequestCancellation> m_running;
    ChannelListModel m_model;
};

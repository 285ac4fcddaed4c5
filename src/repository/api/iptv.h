#pragma once

#include "repository/api/http_client.h"
#include "repository/models/category.h"
#include "repository/models/channel_live.h"
#include "repository/models/channel_movie.h"
#include "repository/models/channel_serie.h"
#include "repository/models/epg.h"
#include "repository/models/movie_detail.h"
#include "repository/models/serie_details.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// The provider's catalogue client: asks "/player_api.php" for categories,
// streams, details and guides. Holds no state: each request reads the stored
// account. No operation throws; a failure is logged. The four lists give
// nothing for a failure, apart from an empty list (the screens offer a retry
// for one and say the other is empty); details and guides give their empty
// result.
class IpTvApi
{
public:
    IpTvApi();
    // Stream lists with other deadlines than the usual ones.
    explicit IpTvApi(RequestDeadlines listDeadlines);

    // A list in the provider's order, or nothing when the request failed.
    template <class Record> using List = std::optional<std::vector<Record>>;

    // The category id that asks getLiveChannels for every live stream, those
    // without a category too: the request names no category.
    static constexpr std::string_view kAllLiveChannels = "";

    // action: "get_live_categories", "get_vod_categories" or "get_series_categories".
    [[nodiscard]] QCoro::Task<List<CategoryModel>> getCategories(QString action) const;
    // A cancelled list request stops at once and gives nothing.
    [[nodiscard]] QCoro::Task<List<ChannelLive>>
    getLiveChannels(QString categoryId,
                    std::shared_ptr<RequestCancellation> cancellation = {}) const;
    [[nodiscard]] QCoro::Task<List<ChannelMovie>>
    getMovieChannels(QString categoryId,
                     std::shared_ptr<RequestCancellation> cancellation = {}) const;
    [[nodiscard]] QCoro::Task<List<ChannelSerie>>
    getSeriesChannels(QString categoryId,
                      std::shared_ptr<RequestCancellation> cancellation = {}) const;

    [[nodiscard]] static QCoro::Task<std::optional<MovieDetail>> getMovieDetails(QString movieId);
    [[nodiscard]] static QCoro::Task<std::optional<SerieDetails>> getSerieDetails(QString seriesId);
    [[nodiscard]] static QCoro::Task<std::vector<EpgModel>> getEPGbyStreamId(QString streamId);

private:
    AnswerLimits m_listLimits;
};

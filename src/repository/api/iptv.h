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

#include <optional>
#include <vector>

// The provider's catalogue client: asks "/player_api.php" for categories,
// streams, details and guides. Holds no state: each request reads the stored
// account. No operation throws; a failure is logged and gives the empty result.
class IpTvApi
{
public:
    IpTvApi();
    // Stream lists with other deadlines than the usual ones.
    explicit IpTvApi(RequestDeadlines listDeadlines);

    // action: "get_live_categories", "get_vod_categories" or "get_series_categories".
    [[nodiscard]] QCoro::Task<std::vector<CategoryModel>> getCategories(QString action) const;
    [[nodiscard]] QCoro::Task<std::vector<ChannelLive>> getLiveChannels(QString categoryId) const;
    [[nodiscard]] QCoro::Task<std::vector<ChannelMovie>> getMovieChannels(QString categoryId) const;
    [[nodiscard]] QCoro::Task<std::vector<ChannelSerie>>
    getSeriesChannels(QString categoryId) const;

    [[nodiscard]] static QCoro::Task<std::optional<MovieDetail>> getMovieDetails(QString movieId);
    [[nodiscard]] static QCoro::Task<std::optional<SerieDetails>> getSerieDetails(QString seriesId);
    [[nodiscard]] static QCoro::Task<std::vector<EpgModel>> getEPGbyStreamId(QString streamId);

private:
    RequestDeadlines m_listDeadlines;
};

#pragma once

// Provider answers, from the body's bytes to records. Each throws on text that
// is not JSON and on an answer of the wrong shape; the request that called it
// logs the failure and gives its empty result.

#include "repository/models/category.h"
#include "repository/models/channel_live.h"
#include "repository/models/channel_movie.h"
#include "repository/models/channel_serie.h"
#include "repository/models/epg.h"
#include "repository/models/movie_detail.h"
#include "repository/models/serie_details.h"
#include "repository/models/watching.h"

#include <string_view>
#include <vector>

// A list answer: the root must be an array and each element an object.
[[nodiscard]] std::vector<CategoryModel> readCategoryList(std::string_view body);
[[nodiscard]] std::vector<ChannelLive> readChannelLiveList(std::string_view body);
[[nodiscard]] std::vector<ChannelMovie> readChannelMovieList(std::string_view body);
[[nodiscard]] std::vector<ChannelSerie> readChannelSerieList(std::string_view body);
// A stored continue-watching list: an array of entry objects.
[[nodiscard]] std::vector<WatchingModel> readWatchingList(std::string_view text);

// A guide answer: the root must be an object whose "epg_listings" is an array
// of objects.
[[nodiscard]] std::vector<EpgModel> readEpgListings(std::string_view body);

// A details answer: the root must be an object.
[[nodiscard]] MovieDetail readMovieDetail(std::string_view body);
[[nodiscard]] SerieDetails readSerieDetails(std::string_view body);

// Lets go of this thread's parsers and input buffers where an answer read
// whole grew them beyond what a piece needs, so that a thread that reads many
// answers does not keep the largest of them.
void releaseLargeReaderBuffers();

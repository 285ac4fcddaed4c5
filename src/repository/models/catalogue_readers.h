#pragma once

// The readers of catalogue lists, the hot path of a large answer. simdjson's
// on-demand reading is built for one kernel, chosen when it is compiled; on
// x86-64 these readers are therefore built once more for each faster kernel,
// each build kept to itself, and the best one this processor runs is used.

#include "repository/models/category.h"
#include "repository/models/channel_live.h"
#include "repository/models/channel_movie.h"
#include "repository/models/channel_serie.h"

#include <string_view>
#include <vector>

struct CatalogueReaders
{
    const char *kernel; // simdjson's name for it: "westmere", "haswell", "icelake", ...
    std::vector<CategoryModel> (*categories)(std::string_view body);
    std::vector<ChannelLive> (*liveChannels)(std::string_view body);
    std::vector<ChannelMovie> (*movies)(std::string_view body);
    std::vector<ChannelSerie> (*series)(std::string_view body);
    // Each build keeps a parser and an input buffer per thread of its own.
    void (*releaseLargeThreadBuffers)();
    std::size_t (*threadParserCapacity)();
};

// The table of the build for a kernel (a macro naming it is expanded first).
#define LUMARO_CATALOGUE_READERS_OF(kernel) LUMARO_CATALOGUE_READERS_JOINED(kernel)
#define LUMARO_CATALOGUE_READERS_JOINED(kernel) lumaro_catalogue_readers_##kernel

// The best build this processor runs, chosen at the first call.
[[nodiscard]] const CatalogueReaders &catalogueReaders();

// Every build this processor runs, the best first.
[[nodiscard]] std::vector<const CatalogueReaders *> runnableCatalogueReaders();

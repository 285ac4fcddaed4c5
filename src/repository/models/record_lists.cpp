/*
 * Turns answer bodies into lists of records or a single details record. The four catalogue lists
 * are handed to the object behind catalogueReaders(), while the watching list, the guide and the
 * details go through the JSON helpers, with each record's fromJson picking out its fields. Nothing
 * is caught here, so a parse or shape error reaches the caller.
 */
#include "repository/models/record_lists.h"

#include "repository/models/catalogue_readers.h"
#include "repository/models/json.h"

std::vector<CategoryModel> readCategoryList(std::string_view body)
{
    return catalogueReaders().categories(body);
}

std::vector<ChannelLive> readChannelLiveList(std::string_view body)
{
    return catalogueReaders().liveChannels(body);
}

std::vector<ChannelMovie> readChannelMovieList(std::string_view body)
{
    return catalogueReaders().movies(body);
}

std::vector<ChannelSerie> readChannelSerieList(std::string_view body)
{
    return catalogueReaders().series(body);
}

std::vector<WatchingModel> readWatchingList(std::string_view text)
{
    return readJsonArrayOfObjects<WatchingModel>(
        text, [](JsonObject &object) { return WatchingModel::fromJson(object); });
}

std::vector<EpgModel> readEpgListings(std::string_view body)
{
    std::vector<EpgModel> listings;
    // Tells a missing key from an empty list: {"epg_listings": []} gives an empty vector, {}
    // throws below.
    bool hasListings = false;
    readJsonObject(body, [&](JsonObject &root) {
        root.forEachField([&](std::string_view key, JsonValue &value) {
            if (key != "epg_listings")
                return;
            // A repeated key replaces the listings read so far instead of adding to them.
            listings.clear();
            hasListings = true;
            // One builder serves the whole list, so that no new one is made per listing.
            EpgModel::Texts::Builder scratch;
            for (JsonValue element : requireArray(value, key)) {
                JsonObject object = requireObject(element, key);
                listings.push_back(EpgModel::fromJson(object, scratch));
            }
        });
        return 0;
    });
    if (!hasListings)
        throw JsonShapeError("\"epg_listings\" is missing");
    return listings;
}

MovieDetail readMovieDetail(std::string_view body)
{
    return readJsonObject(body, [](JsonObject &root) { return MovieDetail::fromJson(root); });
}

SerieDetails readSerieDetails(std::string_view body)
{
    return readJsonObject(body, [](JsonObject &root) { return SerieDetails::fromJson(root); });
}

void releaseLargeReaderBuffers()
{
    releaseLargeThreadBuffers();
    catalogueReaders().releaseLargeThreadBuffers();
}

#include "repository/models/record_lists.h"

#include "repository/models/json.h"

namespace {

template <class Record> std::vector<Record> readList(std::string_view body)
{
    typename Record::Texts::Builder scratch;
    return readJsonArrayOfObjects<Record>(
        body, [&](JsonObject &object) { return Record::fromJson(object, scratch); });
}

} // namespace

std::vector<CategoryModel> readCategoryList(std::string_view body)
{
    return readList<CategoryModel>(body);
}

std::vector<ChannelLive> readChannelLiveList(std::string_view body)
{
    return readList<ChannelLive>(body);
}

std::vector<ChannelMovie> readChannelMovieList(std::string_view body)
{
    return readList<ChannelMovie>(body);
}

std::vector<ChannelSerie> readChannelSerieList(std::string_view body)
{
    return readList<ChannelSerie>(body);
}

std::vector<WatchingModel> readWatchingList(std::string_view text)
{
    return readJsonArrayOfObjects<WatchingModel>(
        text, [](JsonObject &object) { return WatchingModel::fromJson(object); });
}

std::vector<EpgModel> readEpgListings(std::string_view body)
{
    std::vector<EpgModel> listings;
    bool hasListings = false;
    readJsonObject(body, [&](JsonObject &root) {
        root.forEachField([&](std::string_view key, JsonValue &value) {
            if (key != "epg_listings")
                return;
            listings.clear();
            hasListings = true;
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

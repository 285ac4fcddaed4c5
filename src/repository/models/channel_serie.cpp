/*
 * Builds a series record from a JSON object and writes it back through one shared key table.
 */
#include "repository/models/channel_serie.h"

#include "repository/models/record_fields.h"

namespace {

// The position is the link to Field: "cover" is at index 3, as Cover is 3.
constexpr KeyTable<8> keys{"num",  "name",   "series_id",     "cover",
                           "plot", "rating", "rating_5based", "category_id"};

} // namespace

ChannelSerie ChannelSerie::fromJson(JsonObject &json)
{
    return readWithOwnScratch<ChannelSerie>(json);
}

ChannelSerie ChannelSerie::fromJson(JsonObject &json, Texts::Builder &scratch)
{
    return ChannelSerie(readTextFields(json, keys, scratch));
}

nlohmann::ordered_json ChannelSerie::toJson() const
{
    return textsJson(keys, m_texts);
}

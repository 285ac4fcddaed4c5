/*
 * Reads a movie from JSON into packed optional texts and writes it back. One key table serves both
 * directions, and its order must match the Field enum: "rating_5based" is at position 6, as is
 * Rating5based.
 */
#include "repository/models/channel_movie.h"

#include "repository/models/record_fields.h"

namespace {

constexpr KeyTable<13> keys{"num",          "name",        "stream_type",         "stream_id",
                            "stream_icon",  "rating",      "rating_5based",       "added",
                            "is_adult",     "category_id", "container_extension", "custom_sid",
                            "direct_source"};

} // namespace

ChannelMovie ChannelMovie::fromJson(JsonObject &json)
{
    return readWithOwnScratch<ChannelMovie>(json);
}

ChannelMovie ChannelMovie::fromJson(JsonObject &json, Texts::Builder &scratch)
{
    return ChannelMovie(readOptionalTextFields(json, keys, scratch));
}

nlohmann::ordered_json ChannelMovie::toJson() const
{
    return textsJson(keys, m_texts);
}

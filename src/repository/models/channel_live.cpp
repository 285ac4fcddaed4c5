/*
 * Reads a live stream from JSON into one packed set of texts and writes it back. Twelve fields
 * take the text form, while epg_channel_id is stored raw, so both directions treat it apart from
 * the rest.
 */
#include "repository/models/channel_live.h"

#include "repository/models/record_fields.h"

namespace {

constexpr KeyTable<13> keys{"num",
                            "name",
                            "stream_type",
                            "stream_id",
                            "stream_icon",
                            "epg_channel_id",
                            "added",
                            "is_adult",
                            "category_id",
                            "custom_sid",
                            "tv_archive",
                            "direct_source",
                            "tv_archive_duration"};

} // namespace

ChannelLive ChannelLive::fromJson(JsonObject &json)
{
    return readWithOwnScratch<ChannelLive>(json);
}

ChannelLive ChannelLive::fromJson(JsonObject &json, Texts::Builder &scratch)
{
    readFields(json, keys, scratch,
               [](Texts::Builder &texts, std::size_t field, JsonValue &value, std::string_view) {
                   // The field number is the key's position in the table, which must therefore
                   // match the Field enum: "epg_channel_id" is at 5, as is EpgChannelId.
                   if (field == EpgChannelId)
                       readRawValue<FieldCount>(texts, field, value);
                   else
                       readText<FieldCount>(texts, field, value);
               });
    // This must come before fillUnwritten, which would otherwise give the missing field the plain
    // null text instead of the raw form that rawValueJson reads.
    if (!scratch.written(EpgChannelId))
        scratch.set(EpgChannelId, "jnull");
    scratch.fillUnwritten(nullText);
    return ChannelLive(scratch.build());
}

nlohmann::ordered_json ChannelLive::epg_channel_id() const
{
    return rawValueJson(m_texts.text(EpgChannelId));
}

nlohmann::ordered_json ChannelLive::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // The end of the range is exclusive: fields 0 to 4 are written here, 5 by hand, then 6 to 12,
    // which keeps the table's key order.
    writeTexts(json, keys, m_texts, Num, EpgChannelId);
    json["epg_channel_id"] = epg_channel_id();
    writeTexts(json, keys, m_texts, Added, FieldCount);
    return json;
}

/*
 * Builds a guide entry from a JSON object and writes it back, with one key table for both
 * directions.
 */
#include "repository/models/epg.h"

#include "repository/models/record_fields.h"

namespace {

// Same order as Field: "start_timestamp" is at index 8, as StartTimestamp is 8.
constexpr KeyTable<10> keys{
    "id",          "epg_id",     "title",           "lang",          "start", "end",
    "description", "channel_id", "start_timestamp", "stop_timestamp"};

} // namespace

EpgModel EpgModel::fromJson(JsonObject &json)
{
    return readWithOwnScratch<EpgModel>(json);
}

EpgModel EpgModel::fromJson(JsonObject &json, Texts::Builder &scratch)
{
    return EpgModel(readTextFields(json, keys, scratch));
}

nlohmann::ordered_json EpgModel::toJson() const
{
    return textsJson(keys, m_texts);
}

/*
 * Reads a series details answer into records and writes records back as JSON.
 * SerieDetails::fromJson walks the root's fields and passes each part down: seasons to Season, the
 * info to InfoSerie, and the episodes through readEpisodes to Episode, which reads its own nested
 * InfoEpisode. The records collect their texts in a builder, and fields the answer lacked are
 * settled before build() makes the stored texts. Shape errors are thrown from any depth and
 * abandon the whole answer.
 */
#include "repository/models/serie_details.h"

#include "repository/models/record_fields.h"

#include <algorithm>

namespace {

// A key's position here is its number in Season's Field enum: "id" is at index 2, as is Id. A
// swapped pair would still compile and would put texts under the wrong accessors, so change both
// together. The other three tables are tied to their enums in the same way.
constexpr KeyTable<8> seasonKeys{"air_date", "episode_count", "id",    "name",
                                 "overview", "season_number", "cover", "cover_big"};
// "backdrop_path" is left out because it is a list, not a text; InfoSerie handles it by name.
constexpr KeyTable<13> infoSerieKeys{"name",          "cover",           "plot",
                                     "cast",          "director",        "genre",
                                     "releaseDate",   "last_modified",   "rating",
                                     "rating_5based", "youtube_trailer", "episode_run_time",
                                     "category_id"};
// "info" is left out because it is a nested object; Episode handles it by name.
constexpr KeyTable<8> episodeKeys{"id",         "episode_num", "title",  "container_extension",
                                  "custom_sid", "added",       "season", "direct_source"};
constexpr KeyTable<8> infoEpisodeKeys{"movie_image", "plot",          "releasedate", "rating",
                                      "name",        "duration_secs", "duration",    "bitrate"};

// Every element of a list as an object read by read(JsonObject&).
template <class Read> void forEachObject(JsonValue &list, std::string_view key, Read &&read)
{
    // One element that is not an object fails the whole list; it is not skipped.
    for (JsonValue element : requireArray(list, key)) {
        JsonObject object = requireObject(element, key);
        read(object);
    }
}

std::vector<Episode> readEpisodeList(JsonValue &list, std::string_view key)
{
    std::vector<Episode> episodes;
    forEachObject(list, key,
                  [&](JsonObject &object) { episodes.push_back(Episode::fromJson(object)); });
    return episodes;
}

// "episodes" is an object from season key to episode list. A provider whose
// seasons are numbered 0, 1, 2, ... may send a list of lists instead: its
// seasons are then keyed by position. An empty list is a series without
// episodes yet (an empty object as such a provider writes it).
SeasonEpisodes readEpisodes(JsonValue &value)
{
    constexpr std::string_view key = "episodes";
    SeasonEpisodes seasons;
    if (isArray(value)) {
        for (JsonValue element : requireArray(value, key)) {
            if (!isArray(element))
                throw JsonShapeError("\"episodes\" is not a JSON object");
            // The key is taken from the size before the new entry is added, so [[a, b], [], [c]]
            // gives "0" with two episodes, "1" with none and "2" with one. An empty inner list
            // still takes up a position, which keeps the later keys right.
            seasons.emplace_back(std::to_string(seasons.size()), readEpisodeList(element, key));
        }
        return seasons;
    }
    JsonObject object = requireObject(value, key);
    object.forEachField([&](std::string_view season, JsonValue &list) {
        // The list is read before the lookup because the JSON value has to be consumed here
        // whether or not the key is new.
        std::vector<Episode> episodes = readEpisodeList(list, key);
        // A repeated key keeps its first place and takes the last list.
        const auto same = std::find_if(seasons.begin(), seasons.end(),
                                       [&](const auto &entry) { return entry.first == season; });
        if (same != seasons.end())
            same->second = std::move(episodes);
        else
            seasons.emplace_back(std::string(season), std::move(episodes));
    });
    return seasons;
}

} // namespace

Season Season::fromJson(JsonObject &json)
{
    return readWithOwnScratch<Season>(json);
}

// For callers that read many seasons: the builder is cleared at the start of each read, so nothing
// carries over from the season before.
Season Season::fromJson(JsonObject &json, Texts::Builder &scratch)
{
    return Season(readTextFields(json, seasonKeys, scratch));
}

nlohmann::ordered_json Season::toJson() const
{
    return textsJson(seasonKeys, m_texts);
}

// Walks every field itself instead of using readTextFields, since "backdrop_path" is a list and
// "youtube_trailer" may be absent.
InfoSerie InfoSerie::fromJson(JsonObject &json)
{
    PackedTexts<FieldCount>::Builder texts;
    InfoSerie info;
    json.forEachField([&](std::string_view key, JsonValue &value) {
        if (key == "backdrop_path") {
            // A single address given as a string is not taken as a list.
            if (isString(value))
                info.m_backdropPath.clear();
            else
                info.m_backdropPath = readTextList(value, key);
        } else if (const auto field = fieldOf(infoSerieKeys, key)) {
            // The trailer must be a string or null; a number, say, is an error here, though the
            // other text fields would take its text form.
            if (*field == YoutubeTrailer)
                readStringOrAbsent<FieldCount>(texts, *field, value, key);
            else
                readText<FieldCount>(texts, *field, value);
        }
    });
    // Has to come before fillUnwritten, which would otherwise give a missing trailer the text
    // "null" and make youtube_trailer() report a value.
    if (!texts.written(YoutubeTrailer))
        texts.setAbsent(YoutubeTrailer);
    texts.fillUnwritten(nullText);
    info.m_texts = texts.build();
    return info;
}

nlohmann::ordered_json InfoSerie::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // The range ends before YoutubeTrailer, so the list lands between "rating_5based" and
    // "youtube_trailer". The next range starts at YoutubeTrailer, so no field is lost or written
    // twice.
    writeTexts(json, infoSerieKeys, m_texts, Name, YoutubeTrailer);
    json["backdrop_path"] = m_backdropPath;
    writeTexts(json, infoSerieKeys, m_texts, YoutubeTrailer, FieldCount);
    return json;
}

// Three rules for a value that is null or missing: the name becomes absent, the plot becomes empty
// text, and the other fields get the text "null".
InfoEpisode InfoEpisode::fromJson(JsonObject &json)
{
    PackedTexts<FieldCount>::Builder texts;
    json.forEachField([&](std::string_view key, JsonValue &value) {
        const auto field = fieldOf(infoEpisodeKeys, key);
        if (!field)
            return;
        if (*field == Name)
            readStringOrAbsent<FieldCount>(texts, *field, value, key);
        else if (*field == Plot && isNull(value))
            texts.set(Plot, "");
        else
            readText<FieldCount>(texts, *field, value);
    });
    if (!texts.written(Name))
        texts.setAbsent(Name);
    // A missing plot is treated like a null one; this too must precede fillUnwritten.
    if (!texts.written(Plot))
        texts.set(Plot, "");
    texts.fillUnwritten(nullText);
    InfoEpisode info;
    info.m_texts = texts.build();
    return info;
}

nlohmann::ordered_json InfoEpisode::toJson() const
{
    return textsJson(infoEpisodeKeys, m_texts);
}

Episode Episode::fromJson(JsonObject &json)
{
    PackedTexts<FieldCount>::Builder texts;
    Episode episode;
    json.forEachField([&](std::string_view key, JsonValue &value) {
        if (key == "info") {
            // The last argument makes a list count as no info, so "info": [] leaves it empty
            // instead of failing the episode.
            readNested(episode.m_info, value, key, true);
            return;
        }
        const auto field = fieldOf(episodeKeys, key);
        if (!field)
            return;
        if (*field == Title)
            readStringOrAbsent<FieldCount>(texts, *field, value, key);
        else
            readText<FieldCount>(texts, *field, value);
    });
    // Marked absent before the fill below, so that title() gives no value instead of the text
    // "null".
    if (!texts.written(Title))
        texts.setAbsent(Title);
    texts.fillUnwritten(nullText);
    episode.m_texts = texts.build();
    return episode;
}

nlohmann::ordered_json Episode::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // Writes "id" to "container_extension", then the nested info, then "custom_sid" onwards; the
    // enum's order decides where "info" falls.
    writeTexts(json, episodeKeys, m_texts, Id, CustomSid);
    json["info"] = jsonOrNull(m_info);
    writeTexts(json, episodeKeys, m_texts, CustomSid, FieldCount);
    return json;
}

SerieDetails SerieDetails::fromJson(JsonObject &json)
{
    SerieDetails details;
    bool hasEpisodes = false;
    json.forEachField([&](std::string_view key, JsonValue &value) {
        if (key == "season") {
            details.m_seasons.clear();
            if (isNull(value))
                return;
            // Shared by the seasons of this list; each read clears it first.
            Season::Texts::Builder scratch;
            forEachObject(value, key, [&](JsonObject &object) {
                details.m_seasons.push_back(Season::fromJson(object, scratch));
            });
        } else if (key == "info") {
            // Unlike an episode's info, a list is not accepted as empty here.
            readNested(details.m_info, value, key);
        } else if (key == "episodes") {
            details.m_episodes = readEpisodes(value);
            // Set only once the episodes were read, and for an empty list too, so that a series
            // without episodes yet passes the check below.
            hasEpisodes = true;
        }
    });
    // Checked after the walk because the fields may come in any order.
    if (!hasEpisodes)
        throw JsonShapeError("\"episodes\" is missing");
    return details;
}

nlohmann::ordered_json SerieDetails::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    nlohmann::ordered_json seasons = nlohmann::ordered_json::array();
    for (const Season &season : m_seasons)
        seasons.push_back(season.toJson());
    json["seasons"] = std::move(seasons);
    json["info"] = jsonOrNull(m_info);
    return json;
}

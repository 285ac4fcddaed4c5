/*
 * Turns the JSON answer to a movie details request into records and back into JSON. Each fromJson
 * walks its object once; plain texts gather in a PackedTexts builder and are packed at the end,
 * while nested objects and the one list go to members of their own. The key tables join the two
 * directions: a key's position in its table is the number under which its text is stored, read and
 * written again. The records nest as MovieDetail, Info, Video and Tags, with MovieData beside
 * Info.
 */
#include "repository/models/movie_detail.h"

#include "repository/models/record_fields.h"

namespace {

// Key order must follow Tags::Field, as an index here serves as the field number. The size is a
// literal because that enum is private to the class. KeyTable refuses a list of another length,
// but two swapped keys would compile and mix up their texts.
constexpr KeyTable<2> tagsKeys{"language", "handler_name"};
// "width" stands at index 8, the value of Video::Width, so its text lands where width() looks for
// it. "tags" is left out because it is an object with its own member.
constexpr KeyTable<35> videoKeys{"index",
                                 "codec_name",
                                 "codec_long_name",
                                 "profile",
                                 "codec_type",
                                 "codec_time_base",
                                 "codec_tag_string",
                                 "codec_tag",
                                 "width",
                                 "height",
                                 "coded_width",
                                 "coded_height",
                                 "has_b_frames",
                                 "sample_aspect_ratio",
                                 "display_aspect_ratio",
                                 "pix_fmt",
                                 "level",
                                 "color_range",
                                 "color_space",
                                 "color_transfer",
                                 "color_primaries",
                                 "chroma_location",
                                 "refs",
                                 "is_avc",
                                 "nal_length_size",
                                 "r_frame_rate",
                                 "avg_frame_rate",
                                 "time_base",
                                 "start_pts",
                                 "start_time",
                                 "duration_ts",
                                 "duration",
                                 "bit_rate",
                                 "bits_per_raw_sample",
                                 "nb_frames"};
constexpr KeyTable<13> infoKeys{
    "movie_image", "tmdb_id",  "backdrop",    "youtube_trailer", "genre",    "plot",   "cast",
    "rating",      "director", "releasedate", "duration_secs",   "duration", "bitrate"};
constexpr KeyTable<7> movieDataKeys{
    "stream_id",           "name",       "added",        "category_id",
    "container_extension", "custom_sid", "direct_source"};

} // namespace

Tags Tags::fromJson(JsonObject &json)
{
    PackedTexts<FieldCount>::Builder texts;
    Tags tags;
    tags.m_texts = readOptionalTextFields(json, tagsKeys, texts);
    return tags;
}

nlohmann::ordered_json Tags::toJson() const
{
    return textsJson(tagsKeys, m_texts);
}

Video Video::fromJson(JsonObject &json)
{
    PackedTexts<FieldCount>::Builder texts;
    Video video;
    json.forEachField([&](std::string_view key, JsonValue &value) {
        if (key == "tags")
            readNested(video.m_tags, value, key);
        else if (const auto field = fieldOf(videoKeys, key))
            readOptionalText<FieldCount>(texts, *field, value);
    });
    // Packing must wait until the walk is over: build() copies the characters collected so far,
    // and a text written later would not reach the record. A field whose key never came is packed
    // as absent.
    video.m_texts = texts.build();
    return video;
}

nlohmann::ordered_json Video::toJson() const
{
    nlohmann::ordered_json json = textsJson(videoKeys, m_texts);
    json["tags"] = jsonOrNull(m_tags);
    return json;
}

Info Info::fromJson(JsonObject &json)
{
    PackedTexts<FieldCount>::Builder texts;
    Info info;
    json.forEachField([&](std::string_view key, JsonValue &value) {
        if (key == "backdrop_path")
            info.m_backdropPath = readTextList(value, key);
        else if (key == "video")
            readNested(info.m_video, value, key, true);
        else if (const auto field = fieldOf(infoKeys, key))
            readOptionalText<FieldCount>(texts, *field, value);
    });
    info.m_texts = texts.build();
    return info;
}

nlohmann::ordered_json Info::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // The texts go out in three runs so that the other two members fall between them: ten texts up
    // to releasedate, then backdrop_path, duration_secs and duration, video, and bitrate last.
    // ordered_json keeps insertion order, so moving a statement changes the output.
    writeTexts(json, infoKeys, m_texts, MovieImage, DurationSecs);
    // With no paths this writes [], so a missing key and an empty list come out alike.
    json["backdrop_path"] = m_backdropPath;
    writeTexts(json, infoKeys, m_texts, DurationSecs, Bitrate);
    json["video"] = jsonOrNull(m_video);
    writeTexts(json, infoKeys, m_texts, Bitrate, FieldCount);
    return json;
}

MovieData MovieData::fromJson(JsonObject &json)
{
    PackedTexts<FieldCount>::Builder texts;
    MovieData data;
    data.m_texts = readOptionalTextFields(json, movieDataKeys, texts);
    return data;
}

nlohmann::ordered_json MovieData::toJson() const
{
    return textsJson(movieDataKeys, m_texts);
}

MovieDetail MovieDetail::fromJson(JsonObject &json)
{
    MovieDetail detail;
    // Keys other than these two are passed over and do not come back in toJson.
    json.forEachField([&](std::string_view key, JsonValue &value) {
        // A provider with nothing to say sends an empty list: no part.
        if (key == "info")
            readNested(detail.m_info, value, key, true);
        else if (key == "movie_data")
            readNested(detail.m_movieData, value, key, true);
    });
    return detail;
}

nlohmann::ordered_json MovieDetail::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["info"] = jsonOrNull(m_info);
    json["movie_data"] = jsonOrNull(m_movieData);
    return json;
}

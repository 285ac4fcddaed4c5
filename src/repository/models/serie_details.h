/*
 * Holds the parts of a series details answer as records that are filled once by fromJson and then
 * only read. SerieDetails owns the seasons, the optional info and the episodes grouped by season,
 * and an Episode owns its optional InfoEpisode. Each record but SerieDetails keeps its texts
 * packed in one PackedTexts, indexed by a private Field enum that the accessors use. The accessors
 * hand out views or references, so a caller that keeps a value longer than the record must copy
 * it. Callers of toJson need the full nlohmann header, as only its forward declarations are
 * included here.
 */
#pragma once

// The provider's answer to a series details request. Text fields hold the
// value's text form ("null" where the provider gave none); optional ones hold
// a JSON string or are absent.

#include "repository/models/packed_texts.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Named only in references here, so the JSON reader's header is not pulled into every user of the
// records.
class JsonObject;

// One season's own description. Its fields are plain texts, with no optional ones, so a missing
// cover reads as the text "null", not as empty.
class Season
{
    // The order is that of the season key table in the .cpp file and also the order in which
    // toJson writes the fields. FieldCount must stay last, because it gives the number of texts.
    // The enum stands before the public part because Texts needs it.
    enum Field : std::size_t {
        AirDate,
        EpisodeCount,
        Id,
        Name,
        Overview,
        SeasonNumber,
        Cover,
        CoverBig,
        FieldCount
    };

public:
    using Texts = PackedTexts<FieldCount>;

    // Makes a builder for this one call; for a list, use the overload below.
    static Season fromJson(JsonObject &json);
    // The scratch builder is cleared and overwritten, so it may be reused between calls but must
    // not hold anything still needed.
    static Season fromJson(JsonObject &json, Texts::Builder &scratch);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    [[nodiscard]] std::string_view air_date() const { return m_texts.text(AirDate); }
    [[nodiscard]] std::string_view episode_count() const { return m_texts.text(EpisodeCount); }
    [[nodiscard]] std::string_view id() const { return m_texts.text(Id); }
    [[nodiscard]] std::string_view name() const { return m_texts.text(Name); }
    [[nodiscard]] std::string_view overview() const { return m_texts.text(Overview); }
    [[nodiscard]] std::string_view season_number() const { return m_texts.text(SeasonNumber); }
    [[nodiscard]] std::string_view cover() const { return m_texts.text(Cover); }
    [[nodiscard]] std::string_view cover_big() const { return m_texts.text(CoverBig); }

private:
    // Private, so that a Season is made from texts only by fromJson.
    explicit Season(Texts texts) : m_texts(std::move(texts)) {}

    Texts m_texts;
};

// The description of the series as a whole. Unlike the other records here, it carries a list
// beside its texts.
class InfoSerie
{
    // Besides matching the key table, the order fixes where toJson puts "backdrop_path": just
    // before YoutubeTrailer. A field added on either side of that one is written on the same side
    // of the list.
    enum Field : std::size_t {
        Name,
        Cover,
        Plot,
        Cast,
        Director,
        Genre,
        ReleaseDate,
        LastModified,
        Rating,
        Rating5based,
        YoutubeTrailer,
        EpisodeRunTime,
        CategoryId,
        FieldCount
    };

public:
    static InfoSerie fromJson(JsonObject &json);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    [[nodiscard]] std::string_view name() const { return m_texts.text(Name); }
    [[nodiscard]] std::string_view cover() const { return m_texts.text(Cover); }
    [[nodiscard]] std::string_view plot() const { return m_texts.text(Plot); }
    [[nodiscard]] std::string_view cast() const { return m_texts.text(Cast); }
    [[nodiscard]] std::string_view director() const { return m_texts.text(Director); }
    [[nodiscard]] std::string_view genre() const { return m_texts.text(Genre); }
    [[nodiscard]] std::string_view releaseDate() const { return m_texts.text(ReleaseDate); }
    [[nodiscard]] std::string_view last_modified() const { return m_texts.text(LastModified); }
    [[nodiscard]] std::string_view rating() const { return m_texts.text(Rating); }
    [[nodiscard]] std::string_view rating_5based() const { return m_texts.text(Rating5based); }
    // Empty when the answer had no list, had null, or gave a single string.
    [[nodiscard]] const std::vector<std::string> &backdrop_path() const { return m_backdropPath; }
    // No value when the trailer was null or missing; the text "null" is not used for it.
    [[nodiscard]] std::optional<std::string_view> youtube_trailer() const
    {
        return m_texts.optionalText(YoutubeTrailer);
    }
    [[nodiscard]] std::string_view episode_run_time() const { return m_texts.text(EpisodeRunTime); }
    [[nodiscard]] std::string_view category_id() const { return m_texts.text(CategoryId); }

private:
    PackedTexts<FieldCount> m_texts;
    std::vector<std::string> m_backdropPath;
};

// The details of one episode's media, found in the episode's "info".
class InfoEpisode
{
    enum Field : std::size_t {
        MovieImage,
        Plot,
        Releasedate,
        Rating,
        Name,
        DurationSecs,
        Duration,
        Bitrate,
        FieldCount
    };

public:
    static InfoEpisode fromJson(JsonObject &json);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    [[nodiscard]] std::string_view movie_image() const { return m_texts.text(MovieImage); }
    // Empty when the plot was null or missing, so it can be shown without a check for the text
    // "null".
    [[nodiscard]] std::string_view plot() const { return m_texts.text(Plot); }
    [[nodiscard]] std::string_view releasedate() const { return m_texts.text(Releasedate); }
    [[nodiscard]] std::string_view rating() const { return m_texts.text(Rating); }
    // No value when the name was null or missing.
    [[nodiscard]] std::optional<std::string_view> name() const
    {
        return m_texts.optionalText(Name);
    }
    // Text as received, not a number; it may be "null", so check before converting it.
    [[nodiscard]] std::string_view duration_secs() const { return m_texts.text(DurationSecs); }
    [[nodiscard]] std::string_view duration() const { return m_texts.text(Duration); }
    [[nodiscard]] std::string_view bitrate() const { return m_texts.text(Bitrate); }

private:
    PackedTexts<FieldCount> m_texts;
};

// One episode with its texts and, where the answer gave an object, its nested details.
class Episode
{
    // toJson writes the nested info just before CustomSid, so the fields up to ContainerExtension
    // come ahead of it.
    enum Field : std::size_t {
        Id,
        EpisodeNum,
        Title,
        ContainerExtension,
        CustomSid,
        Added,
        // The episode's own "season" text. It is separate from the key in SeasonEpisodes, and
        // nothing compares the two.
        SeasonKey,
        DirectSource,
        FieldCount
    };

public:
    static Episode fromJson(JsonObject &json);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    [[nodiscard]] std::string_view id() const { return m_texts.text(Id); }
    [[nodiscard]] std::string_view episode_num() const { return m_texts.text(EpisodeNum); }
    [[nodiscard]] std::optional<std::string_view> title() const
    {
        return m_texts.optionalText(Title);
    }
    [[nodiscard]] std::string_view container_extension() const
    {
        return m_texts.text(ContainerExtension);
    }
    // Empty when "info" was missing, null or a list, so test it before use.
    [[nodiscard]] const std::optional<InfoEpisode> &info() const { return m_info; }
    [[nodiscard]] std::string_view custom_sid() const { return m_texts.text(CustomSid); }
    [[nodiscard]] std::string_view added() const { return m_texts.text(Added); }
    [[nodiscard]] std::string_view season() const { return m_texts.text(SeasonKey); }
    [[nodiscard]] std::string_view direct_source() const { return m_texts.text(DirectSource); }

private:
    PackedTexts<FieldCount> m_texts;
    std::optional<InfoEpisode> m_info;
};

// The episodes of each season, under the season's key, in the answer's order.
using SeasonEpisodes = std::vector<std::pair<std::string, std::vector<Episode>>>;

// The root of the records. Reading it needs "episodes", while the seasons and the info may be
// missing.
class SerieDetails
{
public:
    // Throws JsonShapeError for a value of a kind that cannot be read, and
    // for an answer without episodes.
    static SerieDetails fromJson(JsonObject &json);
    // Writes the seasons and the info; the episodes are not written.
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    [[nodiscard]] const std::vector<Season> &seasons() const { return m_seasons; }
    [[nodiscard]] const std::optional<InfoSerie> &info() const { return m_info; }
    // A vector, not a map, to keep the answer's order; finding a season means searching for its
    // key. Keys do not repeat, as a later list replaces the earlier one.
    [[nodiscard]] const SeasonEpisodes &episodes() const { return m_episodes; }

private:
    std::vector<Season> m_seasons;
    std::optional<InfoSerie> m_info;
    SeasonEpisodes m_episodes;
};

/*
 * Holds a movie details answer as a tree of value types, filled by fromJson and written back by
 * toJson. Each record with text fields keeps them in one packed block, and its private Field enum
 * numbers them; the accessors look a number up and return a view into that block, or nothing when
 * the field is absent. Nested objects are optional members and are handed out by reference. Views
 * and references therefore last only as long as the record they came from stays alive and is not
 * assigned to.
 */
#pragma once

// The provider's answer to a movie details request. Every text field holds
// the value's text form, or is absent where the provider gave none or null.

#include "repository/models/packed_texts.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Used here only by reference, so the declaration is enough. The JSON library is likewise only
// forward declared, and code that calls a toJson needs its full header.
class JsonObject;

// The innermost record, reached through Video::tags(). It has texts only, so its whole state is
// one block.
class Tags
{
    // The values index both the packed texts and the key table in the source file, so the two
    // orders must change together. FieldCount has to stay last, because it sizes the block.
    enum Field : std::size_t { Language, HandlerName, FieldCount };

public:
    static Tags fromJson(JsonObject &json);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    // An empty string in the answer is a present field and gives "", while a missing key gives
    // nullopt.
    [[nodiscard]] std::optional<std::string_view> language() const
    {
        return m_texts.optionalText(Language);
    }
    [[nodiscard]] std::optional<std::string_view> handler_name() const
    {
        return m_texts.optionalText(HandlerName);
    }

private:
    // With language "eng" and no handler_name, the block takes 11 bytes: two 4-byte end offsets,
    // both 3, then the three characters. The second offset also carries the absent bit, which is
    // what tells it from an empty text.
    PackedTexts<FieldCount> m_texts;
};

// One stream of a media prober's description of the file.
class Video
{
    // A new field needs its key at the same position in videoKeys and that table's size raised.
    // Inserting one in the middle shifts each later number, which is harmless only while both
    // lists shift alike.
    enum Field : std::size_t {
        Index,
        CodecName,
        CodecLongName,
        Profile,
        CodecType,
        CodecTimeBase,
        CodecTagString,
        CodecTag,
        Width,
        Height,
        CodedWidth,
        CodedHeight,
        HasBFrames,
        SampleAspectRatio,
        DisplayAspectRatio,
        PixFmt,
        Level,
        ColorRange,
        ColorSpace,
        ColorTransfer,
        ColorPrimaries,
        ChromaLocation,
        Refs,
        IsAvc,
        NalLengthSize,
        RFrameRate,
        AvgFrameRate,
        TimeBase,
        StartPts,
        StartTime,
        DurationTs,
        Duration,
        BitRate,
        BitsPerRawSample,
        NbFrames,
        FieldCount
    };

public:
    static Video fromJson(JsonObject &json);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    // Numbers are held as text too: an index sent as 0 reads as "0", and callers that want to
    // calculate must convert it themselves.
    [[nodiscard]] std::optional<std::string_view> index() const
    {
        return m_texts.optionalText(Index);
    }
    [[nodiscard]] std::optional<std::string_view> codec_name() const
    {
        return m_texts.optionalText(CodecName);
    }
    [[nodiscard]] std::optional<std::string_view> codec_long_name() const
    {
        return m_texts.optionalText(CodecLongName);
    }
    [[nodiscard]] std::optional<std::string_view> profile() const
    {
        return m_texts.optionalText(Profile);
    }
    [[nodiscard]] std::optional<std::string_view> codec_type() const
    {
        return m_texts.optionalText(CodecType);
    }
    [[nodiscard]] std::optional<std::string_view> codec_time_base() const
    {
        return m_texts.optionalText(CodecTimeBase);
    }
    [[nodiscard]] std::optional<std::string_view> codec_tag_string() const
    {
        return m_texts.optionalText(CodecTagString);
    }
    [[nodiscard]] std::optional<std::string_view> codec_tag() const
    {
        return m_texts.optionalText(CodecTag);
    }
    [[nodiscard]] std::optional<std::string_view> width() const
    {
        return m_texts.optionalText(Width);
    }
    [[nodiscard]] std::optional<std::string_view> height() const
    {
        return m_texts.optionalText(Height);
    }
    [[nodiscard]] std::optional<std::string_view> coded_width() const
    {
        return m_texts.optionalText(CodedWidth);
    }
    [[nodiscard]] std::optional<std::string_view> coded_height() const
    {
        return m_texts.optionalText(CodedHeight);
    }
    [[nodiscard]] std::optional<std::string_view> has_b_frames() const
    {
        return m_texts.optionalText(HasBFrames);
    }
    [[nodiscard]] std::optional<std::string_view> sample_aspect_ratio() const
    {
        return m_texts.optionalText(SampleAspectRatio);
    }
    [[nodiscard]] std::optional<std::string_view> display_aspect_ratio() const
    {
        return m_texts.optionalText(DisplayAspectRatio);
    }
    [[nodiscard]] std::optional<std::string_view> pix_fmt() const
    {
        return m_texts.optionalText(PixFmt);
    }
    [[nodiscard]] std::optional<std::string_view> level() const
    {
        return m_texts.optionalText(Level);
    }
    [[nodiscard]] std::optional<std::string_view> color_range() const
    {
        return m_texts.optionalText(ColorRange);
    }
    [[nodiscard]] std::optional<std::string_view> color_space() const
    {
        return m_texts.optionalText(ColorSpace);
    }
    [[nodiscard]] std::optional<std::string_view> color_transfer() const
    {
        return m_texts.optionalText(ColorTransfer);
    }
    [[nodiscard]] std::optional<std::string_view> color_primaries() const
    {
        return m_texts.optionalText(ColorPrimaries);
    }
    [[nodiscard]] std::optional<std::string_view> chroma_location() const
    {
        return m_texts.optionalText(ChromaLocation);
    }
    [[nodiscard]] std::optional<std::string_view> refs() const
    {
        return m_texts.optionalText(Refs);
    }
    [[nodiscard]] std::optional<std::string_view> is_avc() const
    {
        return m_texts.optionalText(IsAvc);
    }
    [[nodiscard]] std::optional<std::string_view> nal_length_size() const
    {
        return m_texts.optionalText(NalLengthSize);
    }
    [[nodiscard]] std::optional<std::string_view> r_frame_rate() const
    {
        return m_texts.optionalText(RFrameRate);
    }
    [[nodiscard]] std::optional<std::string_view> avg_frame_rate() const
    {
        return m_texts.optionalText(AvgFrameRate);
    }
    [[nodiscard]] std::optional<std::string_view> time_base() const
    {
        return m_texts.optionalText(TimeBase);
    }
    [[nodiscard]] std::optional<std::string_view> start_pts() const
    {
        return m_texts.optionalText(StartPts);
    }
    [[nodiscard]] std::optional<std::string_view> start_time() const
    {
        return m_texts.optionalText(StartTime);
    }
    [[nodiscard]] std::optional<std::string_view> duration_ts() const
    {
        return m_texts.optionalText(DurationTs);
    }
    [[nodiscard]] std::optional<std::string_view> duration() const
    {
        return m_texts.optionalText(Duration);
    }
    [[nodiscard]] std::optional<std::string_view> bit_rate() const
    {
        return m_texts.optionalText(BitRate);
    }
    [[nodiscard]] std::optional<std::string_view> bits_per_raw_sample() const
    {
        return m_texts.optionalText(BitsPerRawSample);
    }
    [[nodiscard]] std::optional<std::string_view> nb_frames() const
    {
        return m_texts.optionalText(NbFrames);
    }
    [[nodiscard]] const std::optional<Tags> &tags() const { return m_tags; }

private:
    // The end offsets alone take 140 bytes, 35 fields of 4 bytes, however few of the fields are
    // present.
    PackedTexts<FieldCount> m_texts;
    // Kept apart from the texts because it is a record with a block of its own; copying a Video
    // copies both blocks.
    std::optional<Tags> m_tags;
};

// Mixes packed texts with a list and a nested record, so reading and writing treat those two
// members separately from the numbered fields.
class Info
{
    // The order also steers toJson, which uses DurationSecs and Bitrate as borders between runs of
    // texts. A field added between Releasedate and DurationSecs is written before backdrop_path;
    // one added after Bitrate is written at the end.
    enum Field : std::size_t {
        MovieImage,
        TmdbId,
        Backdrop,
        YoutubeTrailer,
        Genre,
        Plot,
        Cast,
        Rating,
        Director,
        Releasedate,
        DurationSecs,
        Duration,
        Bitrate,
        FieldCount
    };

public:
    static Info fromJson(JsonObject &json);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    [[nodiscard]] std::optional<std::string_view> movie_image() const
    {
        return m_texts.optionalText(MovieImage);
    }
    [[nodiscard]] std::optional<std::string_view> tmdb_id() const
    {
        return m_texts.optionalText(TmdbId);
    }
    [[nodiscard]] std::optional<std::string_view> backdrop() const
    {
        return m_texts.optionalText(Backdrop);
    }
    [[nodiscard]] std::optional<std::string_view> youtube_trailer() const
    {
        return m_texts.optionalText(YoutubeTrailer);
    }
    [[nodiscard]] std::optional<std::string_view> genre() const
    {
        return m_texts.optionalText(Genre);
    }
    [[nodiscard]] std::optional<std::string_view> plot() const
    {
        return m_texts.optionalText(Plot);
    }
    [[nodiscard]] std::optional<std::string_view> cast() const
    {
        return m_texts.optionalText(Cast);
    }
    [[nodiscard]] std::optional<std::string_view> rating() const
    {
        return m_texts.optionalText(Rating);
    }
    [[nodiscard]] std::optional<std::string_view> director() const
    {
        return m_texts.optionalText(Director);
    }
    [[nodiscard]] std::optional<std::string_view> releasedate() const
    {
        return m_texts.optionalText(Releasedate);
    }
    // Unlike the text fields this has no absent state: an empty vector also stands for a key that
    // never came.
    [[nodiscard]] const std::vector<std::string> &backdrop_path() const { return m_backdropPath; }
    // Separate from duration(): each comes from its own key, and neither is derived from the other
    // here.
    [[nodiscard]] std::optional<std::string_view> duration_secs() const
    {
        return m_texts.optionalText(DurationSecs);
    }
    [[nodiscard]] std::optional<std::string_view> duration() const
    {
        return m_texts.optionalText(Duration);
    }
    // Test the optional before use, since an answer without a "video" key leaves it empty.
    [[nodiscard]] const std::optional<Video> &video() const { return m_video; }
    [[nodiscard]] std::optional<std::string_view> bitrate() const
    {
        return m_texts.optionalText(Bitrate);
    }

private:
    PackedTexts<FieldCount> m_texts;
    std::vector<std::string> m_backdropPath;
    // Moving an Info leaves this optional engaged if it was so before, but the Video inside has
    // given up its block and reads as absent in each text field.
    std::optional<Video> m_video;
};

// The movie's catalogue entry as the details answer gives it.
class MovieData
{
    // Follows movieDataKeys in the source file: CategoryId is 3, and "category_id" is the fourth
    // key there.
    enum Field : std::size_t {
        StreamId,
        Name,
        Added,
        CategoryId,
        ContainerExtension,
        CustomSid,
        DirectSource,
        FieldCount
    };

public:
    static MovieData fromJson(JsonObject &json);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    // The id is given as text, in whichever JSON kind it was sent: 42 and "42" both read as "42".
    [[nodiscard]] std::optional<std::string_view> stream_id() const
    {
        return m_texts.optionalText(StreamId);
    }
    [[nodiscard]] std::optional<std::string_view> name() const
    {
        return m_texts.optionalText(Name);
    }
    [[nodiscard]] std::optional<std::string_view> added() const
    {
        return m_texts.optionalText(Added);
    }
    [[nodiscard]] std::optional<std::string_view> category_id() const
    {
        return m_texts.optionalText(CategoryId);
    }
    [[nodiscard]] std::optional<std::string_view> container_extension() const
    {
        return m_texts.optionalText(ContainerExtension);
    }
    [[nodiscard]] std::optional<std::string_view> custom_sid() const
    {
        return m_texts.optionalText(CustomSid);
    }
    [[nodiscard]] std::optional<std::string_view> direct_source() const
    {
        return m_texts.optionalText(DirectSource);
    }

private:
    // Default construction holds no block at all, and every accessor then returns nullopt;
    // fromJson allocates one even when no key matched.
    PackedTexts<FieldCount> m_texts;
};

// The root of the tree and the type to start reading from. It has no texts of its own, only the
// two parts, and either can be missing without the other.
class MovieDetail
{
public:
    // Throws JsonShapeError for a nested value of a kind that cannot be read.
    static MovieDetail fromJson(JsonObject &json);
    // Writes both keys even when a part is missing, so the output has the same two members in the
    // same order each time.
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    // The reference points into this object, so do not keep it, or a view taken through it, from a
    // temporary MovieDetail.
    [[nodiscard]] const std::optional<Info> &info() const { return m_info; }
    [[nodiscard]] const std::optional<MovieData> &movie_data() const { return m_movieData; }

private:
    std::optional<Info> m_info;
    std::optional<MovieData> m_movieData;
};

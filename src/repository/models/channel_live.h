/*
 * Holds one live stream as a single packed set of texts, indexed by a private enum. A record is
 * built from JSON through fromJson, read through accessors that look up their field by its number,
 * and turned back into JSON by toJson.
 */
#pragma once

#include "repository/models/packed_texts.h"

#include <nlohmann/json_fwd.hpp>

#include <string_view>

// A forward declaration is enough, since the class is only taken by reference here.
class JsonObject;

// One live stream; every field by the text form but epg_channel_id, kept raw.
class ChannelLive
{
    // The order must match the key table in the source file; a new field goes before FieldCount,
    // which sizes the packed texts (13 now).
    enum Field : std::size_t {
        Num,
        Name,
        StreamType,
        StreamId,
        StreamIcon,
        EpgChannelId,
        Added,
        IsAdult,
        CategoryId,
        CustomSid,
        TvArchive,
        DirectSource,
        TvArchiveDuration,
        FieldCount
    };

public:
    using Texts = PackedTexts<FieldCount>;

    static ChannelLive fromJson(JsonObject &json);
    // scratch is reused between the records of one list.
    static ChannelLive fromJson(JsonObject &json, Texts::Builder &scratch);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    // The accessors return views that own no characters, so copy a text that has to outlive the
    // record.
    [[nodiscard]] std::string_view num() const { return m_texts.text(Num); }
    [[nodiscard]] std::string_view name() const { return m_texts.text(Name); }
    [[nodiscard]] std::string_view stream_type() const { return m_texts.text(StreamType); }
    [[nodiscard]] std::string_view stream_id() const { return m_texts.text(StreamId); }
    [[nodiscard]] std::string_view stream_icon() const { return m_texts.text(StreamIcon); }
    // The value as the provider sent it.
    [[nodiscard]] nlohmann::ordered_json epg_channel_id() const;
    [[nodiscard]] std::string_view added() const { return m_texts.text(Added); }
    [[nodiscard]] std::string_view is_adult() const { return m_texts.text(IsAdult); }
    [[nodiscard]] std::string_view category_id() const { return m_texts.text(CategoryId); }
    [[nodiscard]] std::string_view custom_sid() const { return m_texts.text(CustomSid); }
    [[nodiscard]] std::string_view tv_archive() const { return m_texts.text(TvArchive); }
    [[nodiscard]] std::string_view direct_source() const { return m_texts.text(DirectSource); }
    [[nodiscard]] std::string_view tv_archive_duration() const
    {
        return m_texts.text(TvArchiveDuration);
    }

    [[nodiscard]] std::size_t heapBytes() const { return m_texts.heapBytes(); }

private:
    // Private, so that a new set of texts becomes a record only through fromJson, which has filled
    // every field.
    explicit ChannelLive(Texts texts) : m_texts(std::move(texts)) {}

    Texts m_texts;
};

/*
 * Holds one movie as a single packed set of texts in which a field may be absent. Records come
 * from fromJson, the accessors pick their field by its enum number and pass absence on as an empty
 * optional, and toJson writes the record back out.
 */
#pragma once

#include "repository/models/packed_texts.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string_view>

class JsonObject;

// One movie of the catalogue; every field a text, or absent where the
// provider gave none.
class ChannelMovie
{
    // The numbers index both the packed texts and the key table in the source file, so a field
    // added or moved here must be added or moved there too. FieldCount stays last: its value, 13,
    // is the size of both.
    enum Field : std::size_t {
        Num,
        Name,
        StreamType,
        StreamId,
        StreamIcon,
        Rating,
        Rating5based,
        Added,
        IsAdult,
        CategoryId,
        ContainerExtension,
        CustomSid,
        DirectSource,
        FieldCount
    };

public:
    using Texts = PackedTexts<FieldCount>;

    static ChannelMovie fromJson(JsonObject &json);
    // scratch is reused between the records of one list.
    static ChannelMovie fromJson(JsonObject &json, Texts::Builder &scratch);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    // Check each result before using it, as dereferencing an empty optional is undefined. The view
    // inside owns no characters, so it must not be kept longer than the record.
    [[nodiscard]] std::optional<std::string_view> num() const { return m_texts.optionalText(Num); }
    [[nodiscard]] std::optional<std::string_view> name() const
    {
        return m_texts.optionalText(Name);
    }
    [[nodiscard]] std::optional<std::string_view> stream_type() const
    {
        return m_texts.optionalText(StreamType);
    }
    [[nodiscard]] std::optional<std::string_view> stream_id() const
    {
        return m_texts.optionalText(StreamId);
    }
    [[nodiscard]] std::optional<std::string_view> stream_icon() const
    {
        return m_texts.optionalText(StreamIcon);
    }
    [[nodiscard]] std::optional<std::string_view> rating() const
    {
        return m_texts.optionalText(Rating);
    }
    [[nodiscard]] std::optional<std::string_view> rating_5based() const
    {
        return m_texts.optionalText(Rating5based);
    }
    [[nodiscard]] std::optional<std::string_view> added() const
    {
        return m_texts.optionalText(Added);
    }
    [[nodiscard]] std::optional<std::string_view> is_adult() const
    {
        return m_texts.optionalText(IsAdult);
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

    // The packed texts are the only member, so their heap use is that of the whole record, without
    // the size of the object itself.
    [[nodiscard]] std::size_t heapBytes() const { return m_texts.heapBytes(); }

private:
    // The set is taken by value and moved in, so a freshly built one is not copied.
    explicit ChannelMovie(Texts texts) : m_texts(std::move(texts)) {}

    Texts m_texts;
};

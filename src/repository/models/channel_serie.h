/*
 * Holds a series as eight texts in one packed member. A record comes from fromJson, is read
 * through views picked by Field index, and goes back to JSON with toJson.
 */
#pragma once

#include "repository/models/packed_texts.h"

#include <nlohmann/json_fwd.hpp>

#include <string_view>

class JsonObject;

// One series of the catalogue; every field by the text form.
class ChannelSerie
{
    // The values index both m_texts and the key table in the .cpp, so a new field goes before
    // FieldCount and at the same position in that table, whose size of 8 must grow too.
    enum Field : std::size_t {
        Num,
        Name,
        SeriesId,
        Cover,
        Plot,
        Rating,
        Rating5based,
        CategoryId,
        FieldCount
    };

public:
    using Texts = PackedTexts<FieldCount>;

    static ChannelSerie fromJson(JsonObject &json);
    // scratch is reused between the records of one list.
    static ChannelSerie fromJson(JsonObject &json, Texts::Builder &scratch);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    [[nodiscard]] std::string_view num() const { return m_texts.text(Num); }
    [[nodiscard]] std::string_view name() const { return m_texts.text(Name); }
    [[nodiscard]] std::string_view series_id() const { return m_texts.text(SeriesId); }
    [[nodiscard]] std::string_view cover() const { return m_texts.text(Cover); }
    [[nodiscard]] std::string_view plot() const { return m_texts.text(Plot); }
    // Text, not a number: compared as it stands, "10" sorts before "9".
    [[nodiscard]] std::string_view rating() const { return m_texts.text(Rating); }
    [[nodiscard]] std::string_view rating_5based() const { return m_texts.text(Rating5based); }
    [[nodiscard]] std::string_view category_id() const { return m_texts.text(CategoryId); }

    [[nodiscard]] std::size_t heapBytes() const { return m_texts.heapBytes(); }

private:
    // Private, so that code outside the class gets its records from fromJson.
    explicit ChannelSerie(Texts texts) : m_texts(std::move(texts)) {}

    Texts m_texts;
};

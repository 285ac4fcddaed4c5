/*
 * Holds a guide entry as ten texts in one packed member. fromJson fills them, the accessors give
 * views by Field index, and toJson writes them under their keys again.
 */
#pragma once

#include "repository/models/packed_texts.h"

#include <nlohmann/json_fwd.hpp>

#include <string_view>

class JsonObject;

// One programme guide entry; every field by the text form.
class EpgModel
{
    // Each value is a slot in m_texts and a position in the .cpp key table. Swapping two names
    // here without swapping their keys there would make the accessors return each other's text.
    enum Field : std::size_t {
        Id,
        EpgId,
        Title,
        Lang,
        Start,
        End,
        Description,
        ChannelId,
        StartTimestamp,
        StopTimestamp,
        FieldCount
    };

public:
    using Texts = PackedTexts<FieldCount>;

    static EpgModel fromJson(JsonObject &json);
    // scratch is reused between the records of one list.
    static EpgModel fromJson(JsonObject &json, Texts::Builder &scratch);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    // The accessors return views, which own no characters: copy the text if it must outlive the
    // record.
    [[nodiscard]] std::string_view id() const { return m_texts.text(Id); }
    [[nodiscard]] std::string_view epg_id() const { return m_texts.text(EpgId); }
    [[nodiscard]] std::string_view title() const { return m_texts.text(Title); }
    [[nodiscard]] std::string_view lang() const { return m_texts.text(Lang); }
    [[nodiscard]] std::string_view start() const { return m_texts.text(Start); }
    [[nodiscard]] std::string_view end() const { return m_texts.text(End); }
    [[nodiscard]] std::string_view description() const { return m_texts.text(Description); }
    [[nodiscard]] std::string_view channel_id() const { return m_texts.text(ChannelId); }
    // Digits as text, kept apart from start(): neither is worked out from the other here, and
    // arithmetic needs a conversion first.
    [[nodiscard]] std::string_view start_timestamp() const { return m_texts.text(StartTimestamp); }
    [[nodiscard]] std::string_view stop_timestamp() const { return m_texts.text(StopTimestamp); }

    [[nodiscard]] std::size_t heapBytes() const { return m_texts.heapBytes(); }

private:
    explicit EpgModel(Texts texts) : m_texts(std::move(texts)) {}

    Texts m_texts;
};

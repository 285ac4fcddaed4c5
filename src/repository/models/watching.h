#pragma once

#include "repository/models/packed_texts.h"

#include <nlohmann/json_fwd.hpp>

#include <string_view>

class JsonObject;

// One continue-watching entry: a movie or an episode with the position reached.
class WatchingModel
{
    enum Field : std::size_t { StreamId, Image, Title, Stream, FieldCount };

public:
    WatchingModel(std::string_view streamId, std::string_view image, std::string_view title,
                  double sliderValue, double durationStrm, std::string_view stream);

    // Throws JsonShapeError for a missing or mistyped field.
    static WatchingModel fromJson(JsonObject &json);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    [[nodiscard]] std::string_view streamId() const { return m_texts.text(StreamId); }
    [[nodiscard]] std::string_view image() const { return m_texts.text(Image); }
    [[nodiscard]] std::string_view title() const { return m_texts.text(Title); }
    [[nodiscard]] double sliderValue() const { return m_sliderValue; }
    [[nodiscard]] double durationStrm() const { return m_durationStrm; }
    [[nodiscard]] std::string_view stream() const { return m_texts.text(Stream); }

    // The continue-watching screen moves the position of a kept entry.
    void setSliderValue(double seconds) { m_sliderValue = seconds; }

private:
    WatchingModel() = default;

    PackedTexts<FieldCount> m_texts;
    double m_sliderValue = 0;
    double m_durationStrm = 0;
};

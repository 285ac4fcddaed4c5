#pragma once

#include "repository/models/packed_texts.h"

#include <nlohmann/json_fwd.hpp>

#include <string_view>

class JsonObject;

// One category of one section of the catalogue; every field by the text form.
class CategoryModel
{
    enum Field : std::size_t { CategoryId, CategoryName, ParentId, FieldCount };

public:
    using Texts = PackedTexts<FieldCount>;

    static CategoryModel fromJson(JsonObject &json);
    // scratch is reused between the records of one list.
    static CategoryModel fromJson(JsonObject &json, Texts::Builder &scratch);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    [[nodiscard]] std::string_view category_id() const { return m_texts.text(CategoryId); }
    [[nodiscard]] std::string_view category_name() const { return m_texts.text(CategoryName); }
    [[nodiscard]] std::string_view parent_id() const { return m_texts.text(ParentId); }

    [[nodiscard]] std::size_t heapBytes() const { return m_texts.heapBytes(); }

private:
    explicit CategoryModel(Texts texts) : m_texts(std::move(texts)) {}

    Texts m_texts;
};

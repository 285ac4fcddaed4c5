/*
 * Turns a JSON category into packed texts and back. The key table follows the order of the Field
 * enum, so position 2, "parent_id", is what ParentId reads.
 */
#include "repository/models/category.h"

#include "repository/models/record_fields.h"

namespace {

constexpr KeyTable<3> keys{"category_id", "category_name", "parent_id"};

} // namespace

CategoryModel CategoryModel::fromJson(JsonObject &json)
{
    return readWithOwnScratch<CategoryModel>(json);
}

CategoryModel CategoryModel::fromJson(JsonObject &json, Texts::Builder &scratch)
{
    return CategoryModel(readTextFields(json, keys, scratch));
}

nlohmann::ordered_json CategoryModel::toJson() const
{
    return textsJson(keys, m_texts);
}

#pragma once

#include <nlohmann/json.hpp>

#include <string>

// The compact text of a record's JSON. Text that is not valid UTF-8 is written
// with U+FFFD in its place rather than failing the whole write.
[[nodiscard]] inline std::string dumpJson(const nlohmann::ordered_json &json)
{
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

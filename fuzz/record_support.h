#pragma once

// Shared pieces of the targets over the record readers.

#include "fuzz_support.h"

#include "repository/models/json.h"
#include "repository/models/json_dump.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

// The result of read(), or nothing when the reader rejects its text the way it
// promises to: a shape it refuses, or text the parser refuses. Any other
// exception escapes and fails the run.
template <class Read>
[[nodiscard]] auto readOrReject(Read &&read) -> std::optional<decltype(read())>
{
    try {
        return read();
    } catch (const JsonShapeError &) {
    } catch (const simdjson::simdjson_error &) {
    }
    return std::nullopt;
}

// A record's compact JSON. Strict, unlike the application's writer: the
// readers repair invalid UTF-8, so a record text that still holds some throws
// here rather than being quietly replaced.
[[nodiscard]] inline std::string writtenJson(const nlohmann::ordered_json &json)
{
    return json.dump();
}

// Each record's compact JSON.
template <class Record>
[[nodiscard]] std::vector<std::string> writtenRecords(const std::vector<Record> &records)
{
    std::vector<std::string> texts;
    texts.reserve(records.size());
    for (const Record &record : records)
        texts.push_back(writtenJson(record.toJson()));
    return texts;
}

// The records written as one JSON list, as the stored lists keep them.
template <class Record> [[nodiscard]] std::string writtenList(const std::vector<Record> &records)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Record &record : records)
        list.push_back(record.toJson());
    return writtenJson(list);
}

[[nodiscard]] inline std::string joined(const std::vector<std::string> &texts)
{
    std::string text;
    for (const std::string &each : texts)
        text += each + '\n';
    return text;
}

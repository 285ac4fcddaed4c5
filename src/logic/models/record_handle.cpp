/*
 * Reads one field of whichever record the handle holds by turning the record into JSON, looking up
 * the key and converting the value found into a QVariant for QML.
 */
#include "logic/models/record_handle.h"

#include "repository/models/json_dump.h"

namespace {

QVariant scriptValue(const nlohmann::ordered_json &value)
{
    switch (value.type()) {
    case nlohmann::ordered_json::value_t::string:
        return QString::fromStdString(value.get_ref<const std::string &>());
    case nlohmann::ordered_json::value_t::number_integer:
        return qlonglong(value.get<std::int64_t>());
    // Kept apart from the signed case so that values above the signed 64-bit maximum survive.
    case nlohmann::ordered_json::value_t::number_unsigned:
        return qulonglong(value.get<std::uint64_t>());
    case nlohmann::ordered_json::value_t::number_float:
        return value.get<double>();
    case nlohmann::ordered_json::value_t::boolean:
        return value.get<bool>();
    case nlohmann::ordered_json::value_t::null:
        // A field that holds null stays distinct from a missing key, which gives an invalid
        // QVariant.
        return QVariant::fromValue(nullptr);
    default:
        return QString::fromStdString(dumpJson(value));
    }
}

} // namespace

QVariant RecordHandle::value(const QString &key) const
{
    return std::visit(
        [&key](const auto &record) -> QVariant {
            if constexpr (std::is_same_v<std::decay_t<decltype(record)>, std::monostate>) {
                return {};
            } else {
                // The JSON form is made anew on each call, so reading several fields repeats the
                // conversion. The result is a copy and does not refer to this local.
                const nlohmann::ordered_json json = record->toJson();
                const auto field = json.find(key.toStdString());
                return field == json.end() ? QVariant() : scriptValue(*field);
            }
        },
        m_record);
}

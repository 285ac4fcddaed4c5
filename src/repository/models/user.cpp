/*
 * Reads and writes the account record made of a user part and a server part. UserModel::fromJson
 * picks the two objects out of the root, hands each to its own fromJson and passes the server
 * address on to the server part. Both parts collect texts in a builder, settle the fields with
 * special rules first, then fill the rest with the text "null" and build. toJson writes the same
 * keys, so its output can be read back by fromJsonText.
 */
#include "repository/models/user.h"

#include "repository/models/record_fields.h"

namespace {

// In the order of UserInfo's Field enum, since an index found here is used directly as a field:
// "exp_date" is at 5, as is ExpDate. serverInfoKeys follows ServerInfo's enum likewise.
constexpr KeyTable<10> userInfoKeys{"username",   "password",       "message",  "auth",
                                    "status",     "exp_date",       "is_trial", "active_cons",
                                    "created_at", "max_connections"};
// Kept out of the table because its value is a list that may be absent.
constexpr std::string_view allowedOutputFormatsKey = "allowed_output_formats";

constexpr KeyTable<10> serverInfoKeys{"url",       "port",      "https_port",    "server_protocol",
                                      "rtmp_port", "timezone",  "timestamp_now", "time_now",
                                      "process",   "server_url"};

} // namespace

UserInfo UserInfo::fromJson(JsonObject &json)
{
    PackedTexts<FieldCount>::Builder texts;
    UserInfo info;
    json.forEachField([&](std::string_view key, JsonValue &value) {
        if (key == allowedOutputFormatsKey) {
            if (isNull(value)) {
                // Clears what an earlier, repeated key may have set, so the last one counts.
                info.m_allowedOutputFormats.reset();
                return;
            }
            std::vector<std::string> formats;
            for (JsonValue element : requireArray(value, key))
                formats.push_back(textForm(element));
            // An empty list is stored as a list without elements, which stays distinct from null:
            // toJson writes [] for one and null for the other.
            info.m_allowedOutputFormats = std::move(formats);
            return;
        }
        const auto field = fieldOf(userInfoKeys, key);
        if (!field)
            return;
        // The expiry date is stricter than the other texts: a number is refused rather than turned
        // into text.
        if (*field == ExpDate) {
            if (isNull(value))
                texts.setAbsent(ExpDate);
            else if (value.type() == simdjson::ondemand::json_type::string)
                texts.set(ExpDate, std::string_view(value.get_string()));
            else
                throw JsonShapeError("\"exp_date\" is neither a string nor null");
            return;
        }
        readText<FieldCount>(texts, *field, value);
    });
    // Must run before fillUnwritten, or a missing date would become the text "null" and look like
    // a real value to exp_date().
    if (!texts.written(ExpDate))
        texts.setAbsent(ExpDate);
    texts.fillUnwritten(nullText);
    info.m_texts = texts.build();
    return info;
}

nlohmann::ordered_json UserInfo::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // Values are written as strings whatever kind they arrived as; only an absent expiry date
    // becomes JSON null.
    writeTexts(json, userInfoKeys, m_texts);
    if (m_allowedOutputFormats)
        json[std::string(allowedOutputFormatsKey)] = *m_allowedOutputFormats;
    else
        json[std::string(allowedOutputFormatsKey)] = nullptr;
    return json;
}

// Order of choice for the address: the answer's own "server_url", then serverUrl, then the text
// "null".
ServerInfo ServerInfo::fromJson(JsonObject &json, std::optional<std::string_view> serverUrl)
{
    PackedTexts<FieldCount>::Builder texts;
    json.forEachField([&](std::string_view key, JsonValue &value) {
        const auto field = fieldOf(serverInfoKeys, key);
        if (!field)
            return;
        // A null "server_url" falls back to the given address below.
        if (*field == ServerUrl && isNull(value))
            return;
        readText<FieldCount>(texts, *field, value);
    });
    // Done before the general fill, which would otherwise put "null" where the given address
    // belongs.
    if (!texts.written(ServerUrl))
        texts.set(ServerUrl, serverUrl.value_or(nullText));
    texts.fillUnwritten(nullText);
    ServerInfo info;
    info.m_texts = texts.build();
    return info;
}

nlohmann::ordered_json ServerInfo::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    writeTexts(json, serverInfoKeys, m_texts);
    return json;
}

// Both parts are optional: an empty object gives a model with neither and no error. Other root
// keys are ignored.
UserModel UserModel::fromJson(JsonObject &json, std::optional<std::string_view> serverUrl)
{
    UserModel model;
    json.forEachField([&](std::string_view key, JsonValue &value) {
        if (key != "user_info" && key != "server_info")
            return;
        const bool absent = isNull(value);
        if (key == "user_info") {
            // Reset first, so that a later null also removes a part read from an earlier, repeated
            // key.
            model.m_userInfo.reset();
            if (!absent) {
                JsonObject object = requireObject(value, key);
                model.m_userInfo = UserInfo::fromJson(object);
            }
        } else {
            model.m_serverInfo.reset();
            if (!absent) {
                JsonObject object = requireObject(value, key);
                model.m_serverInfo = ServerInfo::fromJson(object, serverUrl);
            }
        }
    });
    return model;
}

UserModel UserModel::fromJsonText(std::string_view text, std::optional<std::string_view> serverUrl)
{
    return readJsonObject(text, [&](JsonObject &json) { return fromJson(json, serverUrl); });
}

nlohmann::ordered_json UserModel::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["user_info"] = m_userInfo ? m_userInfo->toJson() : nlohmann::ordered_json(nullptr);
    json["server_info"] = m_serverInfo ? m_serverInfo->toJson() : nlohmann::ordered_json(nullptr);
    return json;
}

/*
 * Describes the account as two optional parts, one for the user and one for the server, each
 * holding its values as packed texts. The records are filled by fromJson and have no setters; the
 * accessors give views into them, so copy a text that must outlive its record. Numbers and flags
 * stay text too, and a field the answer lacked reads as "null" unless its accessor returns an
 * optional or it has a fallback.
 */
#pragma once

#include "repository/models/packed_texts.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Enough for the reference parameters below; callers of fromJson include the reader's own header.
class JsonObject;

// The user part of the provider's login answer.
class UserInfo
{
public:
    // Throws when "exp_date" is neither a string nor null, or when the output formats are neither
    // a list nor null.
    static UserInfo fromJson(JsonObject &json);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    [[nodiscard]] std::string_view username() const { return m_texts.text(Username); }
    [[nodiscard]] std::string_view password() const { return m_texts.text(Password); }
    [[nodiscard]] std::string_view message() const { return m_texts.text(Message); }
    // The text form of whatever kind was sent, so compare it as text, not as a number or a bool.
    [[nodiscard]] std::string_view auth() const { return m_texts.text(Auth); }
    [[nodiscard]] std::string_view status() const { return m_texts.text(Status); }
    // No value when the date was null or missing.
    [[nodiscard]] std::optional<std::string_view> exp_date() const
    {
        return m_texts.optionalText(ExpDate);
    }
    [[nodiscard]] std::string_view is_trial() const { return m_texts.text(IsTrial); }
    [[nodiscard]] std::string_view active_cons() const { return m_texts.text(ActiveCons); }
    [[nodiscard]] std::string_view created_at() const { return m_texts.text(CreatedAt); }
    [[nodiscard]] std::string_view max_connections() const { return m_texts.text(MaxConnections); }
    // No value means that the key was null or missing; an empty list means the provider sent one
    // without entries.
    [[nodiscard]] const std::optional<std::vector<std::string>> &allowed_output_formats() const
    {
        return m_allowedOutputFormats;
    }

private:
    // Must match userInfoKeys in order and number, with FieldCount last. It has to be declared
    // before m_texts, whose type uses FieldCount, while the accessors above may use it early
    // because member bodies see the whole class.
    enum Field : std::size_t {
        Username,
        Password,
        Message,
        Auth,
        Status,
        ExpDate,
        IsTrial,
        ActiveCons,
        CreatedAt,
        MaxConnections,
        FieldCount
    };
    PackedTexts<FieldCount> m_texts;
    std::optional<std::vector<std::string>> m_allowedOutputFormats;
};

// The server part of the login answer, with the address the user signed in with.
class ServerInfo
{
public:
    // serverUrl is used only if the answer has no "server_url" or a null one; the text is put into
    // the record.
    static ServerInfo fromJson(JsonObject &json, std::optional<std::string_view> serverUrl);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    [[nodiscard]] std::string_view url() const { return m_texts.text(Url); }
    [[nodiscard]] std::string_view port() const { return m_texts.text(Port); }
    [[nodiscard]] std::string_view https_port() const { return m_texts.text(HttpsPort); }
    [[nodiscard]] std::string_view server_protocol() const { return m_texts.text(ServerProtocol); }
    [[nodiscard]] std::string_view rtmp_port() const { return m_texts.text(RtmpPort); }
    [[nodiscard]] std::string_view timezone() const { return m_texts.text(Timezone); }
    [[nodiscard]] std::string_view timestamp_now() const { return m_texts.text(TimestampNow); }
    [[nodiscard]] std::string_view time_now() const { return m_texts.text(TimeNow); }
    [[nodiscard]] std::string_view process() const { return m_texts.text(Process); }
    // The address from the answer or the one given to fromJson; "null" if there was neither.
    [[nodiscard]] std::string_view server_url() const { return m_texts.text(ServerUrl); }

private:
    // Must match serverInfoKeys in order and number, with FieldCount last.
    enum Field : std::size_t {
        Url,
        Port,
        HttpsPort,
        ServerProtocol,
        RtmpPort,
        Timezone,
        TimestampNow,
        TimeNow,
        Process,
        ServerUrl,
        FieldCount
    };
    PackedTexts<FieldCount> m_texts;
};

// The signed-in account.
class UserModel
{
public:
    // An account with neither part.
    UserModel() = default;
    UserModel(std::optional<UserInfo> userInfo, std::optional<ServerInfo> serverInfo)
        : m_userInfo(std::move(userInfo)), m_serverInfo(std::move(serverInfo))
    {}

    // serverUrl stands in for a server part without "server_url" of its own.
    static UserModel fromJson(JsonObject &json, std::optional<std::string_view> serverUrl);
    // Reads a whole JSON document; throws on malformed text or a rejected shape.
    static UserModel fromJsonText(std::string_view text, std::optional<std::string_view> serverUrl);
    // Writes both keys in any case, with null for a part that is empty.
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    // Check for a value first: an answer without this part, or with null for it, is still read
    // without an error.
    [[nodiscard]] const std::optional<UserInfo> &user_info() const { return m_userInfo; }
    [[nodiscard]] const std::optional<ServerInfo> &server_info() const { return m_serverInfo; }

private:
    std::optional<UserInfo> m_userInfo;
    std::optional<ServerInfo> m_serverInfo;
};

/*
 * Composes playback addresses: each public function takes the id, and the extension if there is
 * one, from its record, has them checked and escaped, and lets composeUrl() join them to the
 * account's server address, user name and password. The text for the log is built beside the
 * address from the same pieces, so leaving out the password never depends on finding it in a
 * finished address.
 */
#include "repository/api/stream_urls.h"

#include "repository/models/channel_live.h"
#include "repository/models/json_text.h"
#include "repository/models/movie_detail.h"
#include "repository/models/serie_details.h"
#include "repository/models/user.h"

#include <optional>

namespace {

// "%" is escaped too, or a password "a%2Fb" would be decoded to "a/b" on the way; it goes out as
// "a%252Fb".
bool needsEscape(unsigned char c)
{
    return c <= 0x20 || c >= 0x7F || c == '/' || c == '?' || c == '#' || c == '%';
}

// The server address without a user name and password typed before its host.
std::string withoutUserInfo(std::string_view server)
{
    const std::size_t scheme = server.find("://");
    const std::size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
    const std::size_t authorityEnd = server.find_first_of("/?#", hostStart);
    const std::size_t userInfoEnd = server.substr(0, authorityEnd).rfind('@');
    if (userInfoEnd == std::string_view::npos || userInfoEnd < hostStart)
        return std::string(server);
    return std::string(server.substr(0, hostStart)) + std::string(server.substr(userInfoEnd + 1));
}

// A provider's id or extension as it goes into the address's last segment.
std::string providerPiece(std::string_view piece, std::string_view what)
{
    // Checked before escaping, on the provider's own text. The message quotes at most 64 bytes of
    // it.
    if (piece.find_first_of("/\\?#") != std::string_view::npos ||
        piece.find("..") != std::string_view::npos)
        throw StreamAddressError("the provider's " + std::string(what) + " \"" +
                                 std::string(piece.substr(0, 64)) +
                                 "\" would change the stream's address");
    return streamUrlSegment(piece);
}

std::string streamId(std::string_view id)
{
    if (id.empty())
        throw StreamAddressError("the provider gave the stream no id");
    return providerPiece(id, "stream id");
}

std::string fileName(std::string_view id, std::string_view extension)
{
    std::string name = streamId(id);
    name += '.';
    name += providerPiece(extension, "file extension");
    return name;
}

// S + section + "/" + U + "/" + P + "/" + last, and the same without P.
StreamAddress composeUrl(const UserModel &user, std::string_view section, const std::string &last)
{
    const auto &server = user.server_info();
    const auto &account = user.user_info();
    const std::string_view serverUrl = server ? server->server_url() : nullText;
    const std::string userSegment =
        '/' + streamUrlSegment(account ? account->username() : nullText) + '/';
    StreamAddress address;
    address.url = std::string(serverUrl) + std::string(section) + userSegment +
                  streamUrlSegment(account ? account->password() : nullText) + '/' + last;
    address.logText =
        std::string(withoutUserInfo(serverUrl)) + std::string(section) + userSegment + '/' + last;
    return address;
}

std::string_view orNull(std::optional<std::string_view> text)
{
    return text.value_or(nullText);
}

} // namespace

std::string streamUrlSegment(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string segment;
    segment.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a byte such as 0xC3 would be negative and index before the table.
        // Unsigned, it gives hex[12] and hex[3], "%C3".
        const auto byte = static_cast<unsigned char>(c);
        if (needsEscape(byte)) {
            segment += '%';
            segment += hex[byte >> 4];
            segment += hex[byte & 0x0F];
        } else {
            segment += c;
        }
    }
    return segment;
}

StreamAddress liveStreamUrl(const UserModel &user, const ChannelLive &channel)
{
    return composeUrl(user, "", streamId(channel.stream_id()));
}

StreamAddress movieStreamUrl(const UserModel &user, const MovieDetail &movie)
{
    // Without movie data both pieces become nullText, which is not empty and so passes the id
    // check.
    const auto &data = movie.movie_data();
    return composeUrl(user, "/movie",
                      fileName(data ? orNull(data->stream_id()) : nullText,
                               data ? orNull(data->container_extension()) : nullText));
}

StreamAddress episodeStreamUrl(const UserModel &user, const Episode &episode)
{
    return composeUrl(user, "/series", fileName(episode.id(), episode.container_extension()));
}

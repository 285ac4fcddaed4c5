#include "repository/api/stream_urls.h"

#include "repository/models/channel_live.h"
#include "repository/models/json_text.h"
#include "repository/models/movie_detail.h"
#include "repository/models/serie_details.h"
#include "repository/models/user.h"

#include <optional>

namespace {

bool needsEscape(unsigned char c)
{
    return c <= 0x20 || c >= 0x7F || c == '/' || c == '?' || c == '#' || c == '%';
}

// S + section + "/" + U + "/" + P + "/" + tail
std::string composeUrl(const UserModel &user, std::string_view section, std::string_view tail)
{
    const auto &server = user.server_info();
    const auto &account = user.user_info();
    std::string url(server ? server->server_url() : nullText);
    url += section;
    url += '/';
    url += streamUrlSegment(account ? account->username() : nullText);
    url += '/';
    url += streamUrlSegment(account ? account->password() : nullText);
    url += '/';
    url += tail;
    return url;
}

std::string fileName(std::string_view id, std::string_view extension)
{
    std::string name(id);
    name += '.';
    name += extension;
    return name;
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

std::string liveStreamUrl(const UserModel &user, const ChannelLive &channel)
{
    return composeUrl(user, "", channel.stream_id());
}

std::string movieStreamUrl(const UserModel &user, const MovieDetail &movie)
{
    const auto &data = movie.movie_data();
    return composeUrl(user, "/movie",
                      fileName(data ? orNull(data->stream_id()) : nullText,
                               data ? orNull(data->container_extension()) : nullText));
}

std::string episodeStreamUrl(const UserModel &user, const Episode &episode)
{
    return composeUrl(user, "/series", fileName(episode.id(), episode.container_extension()));
}

std::string streamUrlForLog(std::string_view address)
{
    const std::size_t scheme = address.find("://");
    const std::size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
    const std::size_t pathStart = address.find('/', hostStart);
    // A user name and password typed before the host stay out as well.
    const std::size_t userInfoEnd = address.substr(0, pathStart).rfind('@');
    const std::size_t hostFrom = userInfoEnd == std::string_view::npos || userInfoEnd < hostStart
                                     ? hostStart
                                     : userInfoEnd + 1;
    std::string origin(address.substr(0, hostStart));
    origin += address.substr(hostFrom, pathStart == std::string_view::npos ? std::string_view::npos
                                                                           : pathStart - hostFrom);
    const std::size_t last = address.rfind('/');
    const std::size_t beforeLast =
        last == 0 ? std::string_view::npos : address.rfind('/', last - 1);
    if (pathStart == std::string_view::npos || beforeLast == std::string_view::npos ||
        beforeLast < pathStart)
        return origin; // no segment to tell apart: host only
    std::string redacted = origin;
    redacted += address.substr(pathStart, beforeLast + 1 - pathStart);
    redacted += address.substr(last);
    return redacted;
}

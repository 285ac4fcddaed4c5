#pragma once

// Playback addresses of the provider's streams, composed from the signed-in
// account and the stream's record:
//   live     S/U/P/id
//   movie    S/movie/U/P/id.ext
//   episode  S/series/U/P/id.ext
// S is the account's server address as stored. The user name and password are
// inserted as path segments, with only the characters that would change the
// address's structure percent-encoded, so an address that worked before stays
// the same byte for byte. Anything absent is inserted as "null". The id and
// extension come from the provider: they are escaped the same way, and one
// that would still change the address's shape is refused.

#include <stdexcept>
#include <string>
#include <string_view>

class ChannelLive;
class Episode;
class MovieDetail;
class UserModel;

// A stream's address and, made from the same parts, the text the debug log
// may show of it: no user name and password before the host, and the
// password segment left empty ("http://h:8080/movie/anna//42.mkv").
struct StreamAddress
{
    std::string url;
    std::string logText;
};

// The provider's id or extension of a stream cannot be part of an address:
// empty, or holding "/", "\", "?", "#" or "..", it would lead elsewhere.
class StreamAddressError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Each throws StreamAddressError for an id or extension it refuses.
[[nodiscard]] StreamAddress liveStreamUrl(const UserModel &user, const ChannelLive &channel);
// Id and extension come from the details answer's movie data, not the list entry.
[[nodiscard]] StreamAddress movieStreamUrl(const UserModel &user, const MovieDetail &movie);
[[nodiscard]] StreamAddress episodeStreamUrl(const UserModel &user, const Episode &episode);

// A user name or password as one path segment: "/", "?", "#", "%", blanks,
// control and non-ASCII bytes percent-encoded, everything else unchanged.
[[nodiscard]] std::string streamUrlSegment(std::string_view text);

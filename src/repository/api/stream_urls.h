#pragma once

// Playback addresses of the provider's streams, composed from the signed-in
// account and the stream's record:
//   live     S/U/P/id
//   movie    S/movie/U/P/id.ext
//   episode  S/series/U/P/id.ext
// S is the account's server address as stored. The user name and password are
// inserted as path segments, with only the characters that would change the
// address's structure percent-encoded, so an address that worked before stays
// the same byte for byte. Anything absent is inserted as "null".

#include <string>
#include <string_view>

class ChannelLive;
class Episode;
class MovieDetail;
class UserModel;

[[nodiscard]] std::string liveStreamUrl(const UserModel &user, const ChannelLive &channel);
// Id and extension come from the details answer's movie data, not the list entry.
[[nodiscard]] std::string movieStreamUrl(const UserModel &user, const MovieDetail &movie);
[[nodiscard]] std::string episodeStreamUrl(const UserModel &user, const Episode &episode);

// The address with its password segment (the one before the last) emptied,
// for log lines: "http://h:8080/movie/anna//42.mkv".
[[nodiscard]] std::string streamUrlForLog(std::string_view address);

// A user name or password as one path segment: "/", "?", "#", "%", blanks,
// control and non-ASCII bytes percent-encoded, everything else unchanged.
[[nodiscard]] std::string streamUrlSegment(std::string_view text);

#pragma once

#include <array>
#include <string_view>

// The built-in fixed outside addresses: what is used where the addresses file
// (see fixed_addresses.h) does not give a valid value. Values on the reserved
// example domains are placeholders for the operator's own addresses.
namespace constants {

// Terms-of-service page opened from the sign-in and home screens.
inline constexpr std::string_view kTermsOfServiceUrl = "https://www.example.com/lumaro/terms";

// The maker's web address, and the short form shown on screen.
inline constexpr std::string_view kMakerUrl = "https://www.example.com/lumaro";
inline constexpr std::string_view kMakerShortAddress = "example.com/lumaro";

// Pictures of the random banner: JPEGs on one server, in a fixed order.
inline constexpr std::array<std::string_view, 20> kBannerPictures = {
    "https://banners.example.net/lumaro/banner-01.jpg",
    "https://banners.example.net/lumaro/banner-02.jpg",
    "https://banners.example.net/lumaro/banner-03.jpg",
    "https://banners.example.net/lumaro/banner-04.jpg",
    "https://banners.example.net/lumaro/banner-05.jpg",
    "https://banners.example.net/lumaro/banner-06.jpg",
    "https://banners.example.net/lumaro/banner-07.jpg",
    "https://banners.example.net/lumaro/banner-08.jpg",
    "https://banners.example.net/lumaro/banner-09.jpg",
    "https://banners.example.net/lumaro/banner-10.jpg",
    "https://banners.example.net/lumaro/banner-11.jpg",
    "https://banners.example.net/lumaro/banner-12.jpg",
    "https://banners.example.net/lumaro/banner-13.jpg",
    "https://banners.example.net/lumaro/banner-14.jpg",
    "https://banners.example.net/lumaro/banner-15.jpg",
    "https://banners.example.net/lumaro/banner-16.jpg",
    "https://banners.example.net/lumaro/banner-17.jpg",
    "https://banners.example.net/lumaro/banner-18.jpg",
    "https://banners.example.net/lumaro/banner-19.jpg",
    "https://banners.example.net/lumaro/banner-20.jpg",
};

// Public HLS playlists of the built-in free channels, in their list order
// (the second is a recording-window playlist on another delivery network).
inline constexpr std::array<std::string_view, 5> kFreeChannelStreams = {
    "https://cdn1.example.org/live/radio-alquraan-alkareem/index.m3u8",
    "https://cdn2.example.org/dvr/news-tv/playlist.m3u8",
    "https://cdn1.example.org/live/radio-alahadeeth-alnabwya/index.m3u8",
    "https://cdn1.example.org/live/kidzy-tv/index.m3u8",
    "https://cdn1.example.org/live/nounou-tv/index.m3u8",
};

// Web address shown on every free channel's page.
inline constexpr std::string_view kFreeChannelsWebsite = kMakerUrl;

// Host of the video site's short links used for trailers.
inline constexpr std::string_view kTrailerShortLinkHost = "videos-short.example";

} // namespace constants

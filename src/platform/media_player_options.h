#pragma once

#include <QString>

#include <chrono>

// How a player's core is set up. The defaults are the application's; tests
// switch the sound off. The picture goes wherever a VideoItem shows the player.
struct MediaPlayerOptions
{
    // Resolve video-site pages with yt-dlp (trailers only: for a provider
    // stream that fails to open it would only delay the failure).
    bool ytdl = false;
    // Play sound through the desktop's sound server; off: decode and drop samples.
    bool audio = true;
    // PEM file of the authorities an https stream's certificate must come
    // from; empty: the system's.
    QString caFile{};
    // How long an opening (or reopening) may take to its first frame, whatever
    // the server sends meanwhile: a stream that stalls after its first bytes,
    // or a playlist naming itself, which libmpv would read without end.
    std::chrono::milliseconds openDeadline{std::chrono::seconds(30)};
    // Where the stream opens (a movie resumed): its first frame is the one
    // there, never one from the beginning first. Whole seconds; 0 the start.
    int startSeconds = 0;
};

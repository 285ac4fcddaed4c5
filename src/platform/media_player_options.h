#pragma once

// How a player's core is set up. The defaults are the application's; tests
// switch the outputs off where no picture or sound is needed.
struct MediaPlayerOptions
{
    // Resolve video-site pages with yt-dlp (trailers only: for a provider
    // stream that fails to open it would only delay the failure).
    bool ytdl = false;
    // Draw into a VideoItem (libmpv render API); off: decode and drop frames.
    bool video = true;
    // Play sound on the default device; off: decode and drop samples.
    bool audio = true;
};

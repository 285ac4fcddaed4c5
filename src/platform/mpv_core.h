#pragma once

#include "platform/media_player_options.h"

#include <QFuture>
#include <QPromise>

#include <atomic>
#include <memory>

struct mpv_handle;

// One libmpv core. Shared by its player (UI thread) and the renderer of the
// video item showing it (render thread): the render context must be freed
// before the core goes, so the renderer keeps its own reference. Whoever lets
// go last hands the core to the media engine, which destroys it off the UI
// thread (destroying a core can block on a stalled stream).
class MpvCore
{
public:
    // Null when libmpv cannot create or start a core.
    static std::shared_ptr<MpvCore> create(const MediaPlayerOptions &options);

    ~MpvCore();
    MpvCore(const MpvCore &) = delete;
    MpvCore &operator=(const MpvCore &) = delete;

    [[nodiscard]] mpv_handle *handle() const { return m_handle; }
    // Finishes once the core has been destroyed.
    [[nodiscard]] QFuture<void> destroyed() const { return m_destroyed.future(); }

    // Called by the renderer once a render context exists for this core: a
    // file loaded before that dropped its video track, which the player then
    // selects again (the answer arrives among the core's events).
    void videoOutputAttached();
    void videoOutputDetached() { m_videoOutput.store(false); }
    [[nodiscard]] bool hasVideoOutput() const { return m_videoOutput.load(); }
    // Asks for the track list; the answer arrives as kTrackListReply.
    void requestTrackList();

private:
    explicit MpvCore(mpv_handle *handle);

    mpv_handle *m_handle;
    QPromise<void> m_destroyed;
    std::atomic<bool> m_videoOutput = false;
};

// Request id of the track-list answer asked for by videoOutputAttached().
inline constexpr unsigned long long kTrackListReply = 1;

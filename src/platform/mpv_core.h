#pragma once

#include "platform/media_player_options.h"

#include <QFuture>
#include <QPromise>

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

    // A core decodes into the null output until a render context exists for
    // it (the libmpv output without one would fail the video track, and the
    // whole file when it has no sound). The video item switches the output to
    // its renderer's context once made, and back before the context is freed.
    // GUI thread only: libmpv forbids calls on a core from the render thread.
    void videoOutputAttached();
    // Returns once the output has left the context.
    void videoOutputDetaching();

private:
    explicit MpvCore(mpv_handle *handle);
    void refreshVideo();

    mpv_handle *m_handle;
    QPromise<void> m_destroyed;
};

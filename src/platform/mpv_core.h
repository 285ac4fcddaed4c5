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

    // A core decodes into the null output until a render context exists for
    // it (the libmpv output without one would fail the video track, and the
    // whole file when it has no sound). The video item switches the output to
    // its renderer's context once made, and back before the context is freed.
    // Never from the render thread, which libmpv's output may wait for.
    // GUI thread; not while the output is still on a context.
    void videoOutputAttached();
    // Switches the output back on a worker: the switch waits for libmpv's
    // output thread (a fifth of a second and more), which the UI must not.
    // Finishes once the output has left the context.
    static QFuture<void> detachVideoOutput(std::shared_ptr<MpvCore> core);
    // From an attachment until the detach after it has landed: the render
    // context must live on meanwhile. Any thread.
    [[nodiscard]] bool outputOnContext() const { return m_outputOnContext.load(); }

private:
    explicit MpvCore(mpv_handle *handle);
    void refreshVideo();

    mpv_handle *m_handle;
    QPromise<void> m_destroyed;
    std::atomic<bool> m_outputOnContext = false;
};

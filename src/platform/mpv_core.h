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

    // From when a video item's renderer asks the core's output onto its render
    // context until the output has left it: the context must live on meanwhile
    // (freed earlier, libmpv would turn the core's video off). Any thread.
    [[nodiscard]] bool outputOnContext() const { return m_outputOnContext.load(); }
    void setOutputOnContext(bool on) { m_outputOnContext = on; }

private:
    explicit MpvCore(mpv_handle *handle);

    mpv_handle *m_handle;
    QPromise<void> m_destroyed;
    std::atomic<bool> m_outputOnContext = false;
};

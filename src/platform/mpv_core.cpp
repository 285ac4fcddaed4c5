/*
 * Creates a libmpv core whose shared pointer ends in the media engine instead of a plain delete,
 * even when initialisation fails.
 */
#include "platform/mpv_core.h"

#include "platform/media_engine.h"

#include <mpv/client.h>

std::shared_ptr<MpvCore> MpvCore::create(const MediaPlayerOptions &options)
{
    MediaEngine &engine = MediaEngine::instance();
    mpv_handle *handle = mpv_create();
    if (!handle)
        return {};
    std::shared_ptr<MpvCore> core(new MpvCore(handle),
                                  [&engine](MpvCore *c) { engine.destroy(c); });
    // Before mpv_initialize, since some libmpv options count only when set by then.
    MediaEngine::configure(*core, options);
    if (mpv_initialize(handle) < 0)
        return {};
    return core;
}

MpvCore::MpvCore(mpv_handle *handle) : m_handle(handle)
{
    m_destroyed.start();
}

MpvCore::~MpvCore()
{
    // Blocks until the core is gone, so the future cannot finish early.
    mpv_terminate_destroy(m_handle);
    m_destroyed.finish();
}

#include "platform/mpv_core.h"

#include "platform/media_engine.h"

#include <QCoreApplication>
#include <QThread>

#include <mpv/client.h>

std::shared_ptr<MpvCore> MpvCore::create(const MediaPlayerOptions &options)
{
    MediaEngine &engine = MediaEngine::instance();
    mpv_handle *handle = mpv_create();
    if (!handle)
        return {};
    std::shared_ptr<MpvCore> core(new MpvCore(handle),
                                  [&engine](MpvCore *c) { engine.destroy(c); });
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
    mpv_terminate_destroy(m_handle);
    m_destroyed.finish();
}

namespace {

void expectGuiThread()
{
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        qWarning("libmpv's video output switched outside the GUI thread");
}

} // namespace

void MpvCore::videoOutputAttached()
{
    expectGuiThread();
    m_outputOnContext = true;
    const char *output = "libmpv";
    mpv_set_property_async(m_handle, 0, "vo", MPV_FORMAT_STRING, &output);
    refreshVideo();
}

QFuture<void> MpvCore::detachVideoOutput(std::shared_ptr<MpvCore> core)
{
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> landed = promise->future();
    promise->start();
    MediaEngine::instance().switchOutput([core = std::move(core), promise] {
        // In order: the attachment, still queued maybe, lands first.
        mpv_wait_async_requests(core->m_handle);
        mpv_set_property_string(core->m_handle, "vo", "null");
        core->refreshVideo();
        core->m_outputOnContext = false;
        promise->finish();
    });
    return landed;
}

void MpvCore::refreshVideo()
{
    // A switch of output refreshes the video stream from the demuxer, which
    // yields no packet once it has read the whole file: the picture stays
    // black, and playback waits for it. A seek to where playback stands
    // decodes again (and fails harmlessly while no file is loaded).
    const char *seek[] = {"seek", "0", "relative+exact", nullptr};
    mpv_command_async(m_handle, 0, seek);
}

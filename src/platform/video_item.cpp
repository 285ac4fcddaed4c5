#include "platform/video_item.h"

#include "platform/media_player.h"
#include "platform/mpv_core.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>

#include <mpv/render_gl.h>

#include <atomic>
#include <mutex>

// What the item and its renderer share across threads. libmpv's threads ask
// for frames through it, and the renderer asks the GUI thread to switch a
// core's output to its context. Such a request stands only until the next
// synchronisation: only then can the renderer free the context it was for.
class RendererLink
{
public:
    explicit RendererLink(VideoItem *item) : m_item(item) {}

    void requestFrame()
    {
        const std::lock_guard lock(m_mutex);
        if (m_item)
            QMetaObject::invokeMethod(m_item, &QQuickItem::update, Qt::QueuedConnection);
    }

    // Render thread, during a synchronisation.
    void requestAttachment(const std::shared_ptr<MpvCore> &core)
    {
        const std::lock_guard lock(m_mutex);
        if (!m_item)
            return;
        QMetaObject::invokeMethod(
            m_item,
            [item = m_item, core = std::weak_ptr(core), stamp = m_syncs.load()] {
                item->attachOutput(core.lock(), stamp);
            },
            Qt::QueuedConnection);
    }

    // Render thread, at each synchronisation (the GUI thread waits meanwhile);
    // GUI thread, when the renderer goes with the item's window.
    void newSync() { ++m_syncs; }
    [[nodiscard]] quint64 syncs() const { return m_syncs.load(); }

    void forgetItem()
    {
        const std::lock_guard lock(m_mutex);
        m_item = nullptr;
    }

private:
    std::mutex m_mutex;
    VideoItem *m_item;
    std::atomic<quint64> m_syncs = 0;
};

namespace {

void *procAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}

void onFrameReady(void *link)
{
    static_cast<RendererLink *>(link)->requestFrame();
}

// Lives on the render thread; owns the render context of the core it draws.
// It calls nothing but libmpv's render functions: the GUI thread switches the
// core's output to the context, and back before the renderer lets go of it.
class VideoRenderer : public QQuickFramebufferObject::Renderer
{
public:
    ~VideoRenderer() override { freeContext(); }

    void synchronize(QQuickFramebufferObject *item) override
    {
        auto *video = static_cast<VideoItem *>(item);
        m_wanted = video->core();
        m_link = video->link();
        m_link->newSync();
        // Kept until the next synchronisation: the request holds till then.
        if (m_context && m_core == m_wanted && !video->outputAttachedTo(m_core))
            m_link->requestAttachment(m_core);
    }

    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override
    {
        return new QOpenGLFramebufferObject(size);
    }

    void render() override
    {
        if (m_wanted != m_core || (m_core && !m_context))
            switchCore();
        QOpenGLFramebufferObject *fbo = framebufferObject();
        if (!m_context) {
            QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
            gl->glClearColor(0, 0, 0, 1);
            gl->glClear(GL_COLOR_BUFFER_BIT);
            return;
        }
        mpv_opengl_fbo target{static_cast<int>(fbo->handle()), fbo->width(), fbo->height(), 0};
        int flipY = 0;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &target},
                                     {MPV_RENDER_PARAM_FLIP_Y, &flipY},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        mpv_render_context_render(m_context, params);
        QQuickOpenGLUtils::resetOpenGLState();
    }

private:
    // Runs with the GL context current, as freeing a render context requires.
    void switchCore()
    {
        freeContext();
        m_core = m_wanted;
        if (!m_core)
            return;
        mpv_opengl_init_params glInit{&procAddress, nullptr};
        const char *apiType = MPV_RENDER_API_TYPE_OPENGL;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(apiType)},
                                     {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        // Fails while another item still holds this core's context: retried at the next frame.
        if (mpv_render_context_create(&m_context, m_core->handle(), params) < 0) {
            m_context = nullptr;
            return;
        }
        mpv_render_context_set_update_callback(m_context, &onFrameReady, m_link.get());
        m_contextLink = m_link;
        // The item's next synchronisation asks the GUI thread to switch the output here.
        m_link->requestFrame();
    }

    // The GUI thread has switched the output away already, but when the
    // window itself goes: libmpv then turns the core's video off.
    void freeContext()
    {
        if (m_context) {
            mpv_render_context_set_update_callback(m_context, nullptr, nullptr);
            mpv_render_context_free(m_context);
            m_context = nullptr;
        }
        m_contextLink.reset();
        // The core may now be destroyed (by the engine, off this thread).
        m_core.reset();
    }

    std::shared_ptr<MpvCore> m_wanted;
    std::shared_ptr<MpvCore> m_core;
    std::shared_ptr<RendererLink> m_link;
    std::shared_ptr<RendererLink> m_contextLink;
    mpv_render_context *m_context = nullptr;
};

} // namespace

VideoItem::VideoItem(QQuickItem *parent)
    : QQuickFramebufferObject(parent), m_link(std::make_shared<RendererLink>(this))
{}

VideoItem::~VideoItem()
{
    detachOutput();
    m_link->forgetItem();
}

void VideoItem::setPlayer(MediaPlayer *player)
{
    if (m_player == player)
        return;
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    if (player) {
        connect(player, &MediaPlayer::coreChanged, this, &VideoItem::followCore);
        connect(player, &QObject::destroyed, this, &VideoItem::followCore);
    }
    followCore();
    emit playerChanged();
}

void VideoItem::followCore()
{
    std::shared_ptr<MpvCore> core = m_player ? m_player->core() : nullptr;
    if (core == m_core)
        return;
    detachOutput();
    m_core = std::move(core);
    update();
}

void VideoItem::attachOutput(const std::shared_ptr<MpvCore> &core, quint64 stamp)
{
    // A synchronisation since the request may have told the renderer to let go.
    if (!core || core != m_core || m_attached == core || stamp != m_link->syncs())
        return;
    core->videoOutputAttached();
    m_attached = core;
}

void VideoItem::detachOutput()
{
    if (m_attached) {
        m_attached->videoOutputDetaching();
        m_attached.reset();
    }
}

void VideoItem::releaseResources()
{
    // The renderer and its context go with the node: first the output, and
    // no request of that renderer stands any more.
    detachOutput();
    m_link->newSync();
    QQuickFramebufferObject::releaseResources();
}

QQuickFramebufferObject::Renderer *VideoItem::createRenderer() const
{
    return new VideoRenderer;
}

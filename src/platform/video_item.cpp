#include "platform/video_item.h"

#include "platform/media_player.h"
#include "platform/mpv_core.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>

#include <mpv/render_gl.h>

#include <mutex>

// Lets libmpv's threads ask the item for a new frame without outliving it.
class FrameRequests
{
public:
    explicit FrameRequests(VideoItem *item) : m_item(item) {}

    void request()
    {
        const std::lock_guard lock(m_mutex);
        if (m_item)
            QMetaObject::invokeMethod(m_item, &QQuickItem::update, Qt::QueuedConnection);
    }

    void forget()
    {
        const std::lock_guard lock(m_mutex);
        m_item = nullptr;
    }

private:
    std::mutex m_mutex;
    VideoItem *m_item;
};

namespace {

void *procAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}

void onFrameReady(void *requests)
{
    static_cast<FrameRequests *>(requests)->request();
}

// Lives on the render thread; owns the render context of the core it draws.
class VideoRenderer : public QQuickFramebufferObject::Renderer
{
public:
    ~VideoRenderer() override { freeContext(); }

    void synchronize(QQuickFramebufferObject *item) override
    {
        auto *video = static_cast<VideoItem *>(item);
        m_wanted = video->core();
        m_frameRequests = video->frameRequests();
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
        mpv_render_context_set_update_callback(m_context, &onFrameReady, m_frameRequests.get());
        m_contextRequests = m_frameRequests;
        m_core->videoOutputAttached();
    }

    void freeContext()
    {
        if (m_context) {
            m_core->videoOutputDetaching();
            mpv_render_context_set_update_callback(m_context, nullptr, nullptr);
            mpv_render_context_free(m_context);
            m_context = nullptr;
        }
        m_contextRequests.reset();
        // The core may now be destroyed (by the engine, off this thread).
        m_core.reset();
    }

    std::shared_ptr<MpvCore> m_wanted;
    std::shared_ptr<MpvCore> m_core;
    std::shared_ptr<FrameRequests> m_frameRequests;
    std::shared_ptr<FrameRequests> m_contextRequests;
    mpv_render_context *m_context = nullptr;
};

} // namespace

VideoItem::VideoItem(QQuickItem *parent)
    : QQuickFramebufferObject(parent), m_frameRequests(std::make_shared<FrameRequests>(this))
{}

VideoItem::~VideoItem()
{
    m_frameRequests->forget();
}

void VideoItem::setPlayer(MediaPlayer *player)
{
    if (m_player == player)
        return;
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    if (player) {
        connect(player, &MediaPlayer::coreChanged, this, &QQuickItem::update);
        connect(player, &QObject::destroyed, this, &QQuickItem::update);
    }
    update();
    emit playerChanged();
}

std::shared_ptr<MpvCore> VideoItem::core() const
{
    return m_player ? m_player->core() : nullptr;
}

QQuickFramebufferObject::Renderer *VideoItem::createRenderer() const
{
    return new VideoRenderer;
}

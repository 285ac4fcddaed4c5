#include "platform/video_item.h"

#include "platform/media_player.h"
#include "platform/mpv_core.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>

#include <mpv/render_gl.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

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

// Render contexts whose renderer went while their core's output was still
// leaving them: kept until the switch has landed, then freed at a frame of
// their window (its GL context current, as freeing requires); all of them when
// the window's scene graph goes. Freed earlier, libmpv would turn the core's
// video off for good.
class ContextPark
{
public:
    // Render thread.
    void park(mpv_render_context *context, std::shared_ptr<MpvCore> core)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (!m_closed) {
                m_parked.push_back({context, std::move(core)});
                return;
            }
        }
        mpv_render_context_free(context);
    }

    // Render thread, with the window's GL context current.
    void freeLanded(bool all)
    {
        std::vector<Parked> landed;
        {
            const std::lock_guard lock(m_mutex);
            m_closed = all;
            const auto firstLanded = std::stable_partition(
                m_parked.begin(), m_parked.end(),
                [all](const Parked &parked) { return !all && parked.core->outputOnContext(); });
            std::move(firstLanded, m_parked.end(), std::back_inserter(landed));
            m_parked.erase(firstLanded, m_parked.end());
        }
        for (const Parked &parked : landed)
            mpv_render_context_free(parked.context);
    }

private:
    struct Parked
    {
        mpv_render_context *context;
        std::shared_ptr<MpvCore> core;
    };

    std::mutex m_mutex;
    std::vector<Parked> m_parked;
    bool m_closed = false;
};

namespace {

// The park of one window, made and found on the GUI thread.
class WindowContextPark : public QObject
{
public:
    static std::shared_ptr<ContextPark> of(QQuickWindow &window)
    {
        // A dynamic property of the window, out of QML's sight.
        static constexpr char kProperty[] = "_lumaroContextPark";
        auto *found =
            static_cast<WindowContextPark *>(window.property(kProperty).value<QObject *>());
        if (!found) {
            found = new WindowContextPark(window);
            window.setProperty(kProperty, QVariant::fromValue<QObject *>(found));
        }
        return found->m_park;
    }

private:
    explicit WindowContextPark(QQuickWindow &window) : QObject(&window)
    {
        connect(
            &window, &QQuickWindow::afterRendering, this,
            [park = m_park] { park->freeLanded(false); }, Qt::DirectConnection);
        connect(
            &window, &QQuickWindow::sceneGraphInvalidated, this,
            [park = m_park] { park->freeLanded(true); }, Qt::DirectConnection);
    }

    const std::shared_ptr<ContextPark> m_park = std::make_shared<ContextPark>();
};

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
    ~VideoRenderer() override
    {
        if (outputOnContext() && m_park) {
            mpv_render_context_set_update_callback(m_context, nullptr, nullptr);
            m_park->park(std::exchange(m_context, nullptr), std::move(m_core));
        }
        freeContext();
    }

    void synchronize(QQuickFramebufferObject *item) override
    {
        auto *video = static_cast<VideoItem *>(item);
        m_wanted = video->core();
        m_link = video->link();
        m_park = video->contextPark();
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
        // Until the output has left the old context, that context draws on.
        if ((m_wanted != m_core || (m_core && !m_context)) && !outputOnContext())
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
    [[nodiscard]] bool outputOnContext() const
    {
        return m_context && m_core && m_core->outputOnContext();
    }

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
            m_link->requestFrame();
            return;
        }
        mpv_render_context_set_update_callback(m_context, &onFrameReady, m_link.get());
        m_contextLink = m_link;
        // Asked now rather than at the next synchronisation, a frame later: a
        // new channel shows that much sooner. The request is for the
        // synchronisation this frame began with, as one made there would be.
        m_link->requestAttachment(m_core);
        // Should it come too late, the next synchronisation asks again.
        m_link->requestFrame();
    }

    // The output has left the context already, but when the window itself
    // goes: libmpv then turns the core's video off.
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
    std::shared_ptr<ContextPark> m_park;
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
    // A synchronisation since the request may have told the renderer to let
    // go. A detach still on its way asks again once landed.
    if (!core || core != m_core || m_attached == core || stamp != m_link->syncs() ||
        core->outputOnContext())
        return;
    core->videoOutputAttached();
    m_attached = core;
}

void VideoItem::detachOutput()
{
    if (!m_attached)
        return;
    // The renderer, or the park once it went, frees the context at the
    // window's next frame after the switch.
    MpvCore::detachVideoOutput(std::exchange(m_attached, nullptr))
        .then(qApp, [item = QPointer(this), window = QPointer(window())] {
            if (item)
                item->update();
            if (window)
                window->update();
        });
}

void VideoItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemSceneChange && value.window)
        m_park = WindowContextPark::of(*value.window);
    QQuickFramebufferObject::itemChange(change, value);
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

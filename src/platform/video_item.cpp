#include "platform/video_item.h"

#include "platform/media_engine.h"
#include "platform/media_player.h"
#include "platform/mpv_core.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>
#include <qpa/qplatformnativeinterface.h>

#include <mpv/client.h>
#include <mpv/render_gl.h>

#include <functional>
#include <utility>

// How a core's picture reaches the item. A core decodes into the null output
// until a render context exists for it: libmpv's own output without one would
// fail the video track, and the whole file when it has no sound. The item's
// renderer makes the context on the render thread and switches the core's
// output to it. When it lets go (another core, or the renderer going with the
// item's frame buffer) the output goes back to the null one before the context
// is freed: freed while in use, libmpv turns the core's video off for good.
// The switch back waits for libmpv's output thread, a fifth of a second and
// more, so it runs on the engine's worker while the context draws on. The GUI
// thread only tells the renderer which core to draw.

namespace {

// Any thread (libmpv's, the engine's worker): the item, and the window for a
// context whose item went, draw a frame on the GUI thread's next turn.
void requestFrame(const QPointer<VideoItem> &item, const QPointer<QQuickWindow> &window = {})
{
    QMetaObject::invokeMethod(
        qApp,
        [item, window] {
            if (item)
                item->update();
            if (window)
                window->update();
        },
        Qt::QueuedConnection);
}

// A switch of output refreshes the video stream from the demuxer, which
// yields no packet once it has read the whole file: the picture stays black,
// and playback waits for it. A seek to where playback stands decodes again
// (and fails harmlessly while no file is loaded).
void refreshVideo(mpv_handle *handle)
{
    const char *seek[] = {"seek", "0", "relative+exact", nullptr};
    mpv_command_async(handle, 0, seek);
}

// Render thread: libmpv allows it asynchronous requests only (a blocking one
// could wait for libmpv's output thread, which waits for this one).
void attachOutput(MpvCore &core)
{
    core.setOutputOnContext(true);
    const char *output = "libmpv";
    mpv_set_property_async(core.handle(), 0, "vo", MPV_FORMAT_STRING, &output);
    refreshVideo(core.handle());
}

// The switch runs on the engine's worker, in the order asked; `landed` runs
// there once the output has left the context.
void detachOutput(std::shared_ptr<MpvCore> core, std::function<void()> landed)
{
    MediaEngine::instance().switchOutput([core = std::move(core), landed = std::move(landed)] {
        // In order: the attachment, still queued maybe, lands first.
        mpv_wait_async_requests(core->handle());
        mpv_set_property_string(core->handle(), "vo", "null");
        refreshVideo(core->handle());
        core->setOutputOnContext(false);
        landed();
    });
}

// A context whose renderer went while the core's output was still on it:
// freed at the first frame of its window after the output has left, or when
// the window's scene graph goes. Both come on the render thread with the GL
// context current, as freeing requires.
void freeOnceLeft(QQuickWindow &window, mpv_render_context *context, std::shared_ptr<MpvCore> core)
{
    struct Leaving
    {
        mpv_render_context *context;
        std::shared_ptr<MpvCore> core;
        QMetaObject::Connection framed;
        QMetaObject::Connection invalidated;

        void free()
        {
            mpv_render_context_free(context);
            // Drops the connections' copies of this, the last ones.
            QObject::disconnect(framed);
            QObject::disconnect(invalidated);
        }
    };
    auto leaving = std::make_shared<Leaving>(Leaving{context, std::move(core), {}, {}});
    leaving->framed = QObject::connect(&window, &QQuickWindow::afterRendering, [leaving] {
        if (!leaving->core->outputOnContext())
            leaving->free();
    });
    leaving->invalidated = QObject::connect(&window, &QQuickWindow::sceneGraphInvalidated,
                                            [leaving] { leaving->free(); });
}

void *procAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}

// The window system's display, which libmpv's hardware decoding shares.
mpv_render_param displayParam()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == u"xcb") {
        if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            return {MPV_RENDER_PARAM_X11_DISPLAY, x11->display()};
    } else if (platform.startsWith(u"wayland")) {
        return {
            MPV_RENDER_PARAM_WL_DISPLAY,
            QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display")};
    }
    return {MPV_RENDER_PARAM_INVALID, nullptr};
}

// Lives on the render thread and owns the render context of the core it
// draws, from the frame that first needs it until it lets go of that core.
class VideoRenderer : public QQuickFramebufferObject::Renderer
{
public:
    ~VideoRenderer() override
    {
        if (!m_context)
            return;
        letGo();
        if (m_context) {
            mpv_render_context_set_update_callback(m_context, nullptr, nullptr);
            freeOnceLeft(*m_window, std::exchange(m_context, nullptr), std::move(m_core));
        }
    }

    void synchronize(QQuickFramebufferObject *item) override
    {
        auto *video = static_cast<VideoItem *>(item);
        m_wanted = video->core();
        m_window = video->window();
        // Set before any context exists: libmpv's threads read it after.
        if (!m_item)
            m_item = video;
    }

    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override
    {
        return new QOpenGLFramebufferObject(size);
    }

    void render() override
    {
        if (m_core != m_wanted)
            letGo();
        if (!m_context && m_wanted)
            makeContext();
        // After a switch back to the null output has landed, should the core be wanted again.
        if (m_context && m_core == m_wanted && !m_outputAsked && !m_core->outputOnContext()) {
            attachOutput(*m_core);
            m_outputAsked = true;
        }
        draw();
    }

private:
    static void onUpdate(void *renderer)
    {
        requestFrame(static_cast<VideoRenderer *>(renderer)->m_item);
    }

    void makeContext()
    {
        mpv_opengl_init_params glInit{&procAddress, nullptr};
        const char *apiType = MPV_RENDER_API_TYPE_OPENGL;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(apiType)},
                                     {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
                                     displayParam(),
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        // Fails while another renderer still holds this core's context: tried
        // again at the next frame.
        if (mpv_render_context_create(&m_context, m_wanted->handle(), params) < 0) {
            m_context = nullptr;
            requestFrame(m_item);
            return;
        }
        m_core = m_wanted;
        mpv_render_context_set_update_callback(m_context, &onUpdate, this);
    }

    // Asks the output back to the null one, and frees the context once it has
    // left; until then the context draws on.
    void letGo()
    {
        if (m_outputAsked) {
            m_outputAsked = false;
            detachOutput(m_core, [item = m_item, window = QPointer(m_window)] {
                requestFrame(item, window);
            });
        }
        if (m_context && !m_core->outputOnContext()) {
            mpv_render_context_set_update_callback(m_context, nullptr, nullptr);
            mpv_render_context_free(std::exchange(m_context, nullptr));
        }
        if (!m_context)
            m_core.reset();
    }

    void draw()
    {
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

    QPointer<VideoItem> m_item;
    QQuickWindow *m_window = nullptr;
    std::shared_ptr<MpvCore> m_wanted;
    // The core whose context this is; it must outlive the context.
    std::shared_ptr<MpvCore> m_core;
    mpv_render_context *m_context = nullptr;
    // Asked the core's output onto the context, and not off it since.
    bool m_outputAsked = false;
};

} // namespace

VideoItem::VideoItem(QQuickItem *parent) : QQuickFramebufferObject(parent) {}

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
    m_core = std::move(core);
    update();
}

QQuickFramebufferObject::Renderer *VideoItem::createRenderer() const
{
    return new VideoRenderer;
}

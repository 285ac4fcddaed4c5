#pragma once

#include <QPointer>
#include <QQuickFramebufferObject>

#include <memory>

class ContextPark;
class MediaPlayer;
class MpvCore;
class RendererLink;

// Shows a player's picture, scaled to fit on black, through libmpv's OpenGL
// render API. The player may be replaced or released under it at any time;
// a player initialised before the item existed shows its picture once set.
// Give each player one item and move or resize that item: a core has one
// render context, which its item owns.
class VideoItem : public QQuickFramebufferObject
{
    Q_OBJECT
    Q_PROPERTY(MediaPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)

public:
    explicit VideoItem(QQuickItem *parent = nullptr);
    ~VideoItem() override;

    [[nodiscard]] MediaPlayer *player() const { return m_player; }
    void setPlayer(MediaPlayer *player);

    Renderer *createRenderer() const override;
    void releaseResources() override;

    // Read by the renderer while the GUI thread waits for it.
    [[nodiscard]] std::shared_ptr<MpvCore> core() const { return m_core; }
    [[nodiscard]] std::shared_ptr<RendererLink> link() const { return m_link; }
    [[nodiscard]] std::shared_ptr<ContextPark> contextPark() const { return m_park; }
    [[nodiscard]] bool outputAttachedTo(const std::shared_ptr<MpvCore> &core) const
    {
        return m_attached == core;
    }

signals:
    void playerChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    friend class RendererLink;

    // Follows the player's core: the old one's output leaves the render
    // context before the renderer hears of the new one.
    void followCore();
    // The renderer has a context for `core` and asked at synchronisation
    // `stamp`: switch the core's output to it, unless the renderer may have
    // been told to let go since.
    void attachOutput(const std::shared_ptr<MpvCore> &core, quint64 stamp);
    void detachOutput();

    QPointer<MediaPlayer> m_player;
    // The core handed to the renderer, and the one whose output is switched
    // to the renderer's context (GUI thread).
    std::shared_ptr<MpvCore> m_core;
    std::shared_ptr<MpvCore> m_attached;
    std::shared_ptr<RendererLink> m_link;
    // Where the renderer leaves a context that must outlive it (the window's).
    std::shared_ptr<ContextPark> m_park;
};

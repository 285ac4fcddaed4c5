#pragma once

#include <QPointer>
#include <QQuickFramebufferObject>

#include <memory>

class MediaPlayer;
class MpvCore;

// Shows a player's picture, scaled to fit on black, through libmpv's OpenGL
// render API. The player may be replaced or released under it at any time;
// a player initialised before the item existed shows its picture once set.
// Give each player one item and move or resize that item: a core has one
// render context, which the item's renderer makes and frees.
class VideoItem : public QQuickFramebufferObject
{
    Q_OBJECT
    Q_PROPERTY(MediaPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)

public:
    explicit VideoItem(QQuickItem *parent = nullptr);

    [[nodiscard]] MediaPlayer *player() const { return m_player; }
    void setPlayer(MediaPlayer *player);

    Renderer *createRenderer() const override;

    // The core to draw; read by the renderer while the GUI thread waits for it.
    [[nodiscard]] std::shared_ptr<MpvCore> core() const { return m_core; }

signals:
    void playerChanged();

private:
    void followCore();

    QPointer<MediaPlayer> m_player;
    std::shared_ptr<MpvCore> m_core;
};

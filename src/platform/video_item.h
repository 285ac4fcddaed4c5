#pragma once

#include <QPointer>
#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class MediaPlayer;
class MpvCore;
class FrameRequests;

// Shows a player's picture, scaled to fit on black, through libmpv's OpenGL
// render API. The player may be replaced or released under it at any time;
// a player initialised before the item existed shows its picture once set.
// Give each player one item and move or resize that item: a core has one
// render context, which its item owns.
class VideoItem : public QQuickFramebufferObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MediaPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)

public:
    explicit VideoItem(QQuickItem *parent = nullptr);
    ~VideoItem() override;

    [[nodiscard]] MediaPlayer *player() const { return m_player; }
    void setPlayer(MediaPlayer *player);

    Renderer *createRenderer() const override;

    // Read by the renderer while the UI thread waits for it.
    [[nodiscard]] std::shared_ptr<MpvCore> core() const;
    [[nodiscard]] std::shared_ptr<FrameRequests> frameRequests() const { return m_frameRequests; }

signals:
    void playerChanged();

private:
    QPointer<MediaPlayer> m_player;
    std::shared_ptr<FrameRequests> m_frameRequests;
};

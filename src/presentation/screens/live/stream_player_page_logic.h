#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class MediaPlayer;

// What the embedded live player decides. It is given the player of the
// chosen channel (owned and released by the live channels screen), keeps the
// display awake, starts and pauses it, and toggles its controls; the overlay
// shows only in full-stream mode with the controls flag set.
class StreamPlayerPageLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MediaPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(bool fullStream READ fullStream WRITE setFullStream NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY changed)
    Q_PROPERTY(bool overlayVisible READ overlayVisible NOTIFY changed)
    Q_PROPERTY(bool bannerVisible READ bannerVisible NOTIFY changed)

public:
    explicit StreamPlayerPageLogic(QObject *parent = nullptr);

    [[nodiscard]] MediaPlayer *player() const { return m_player; }
    // A new player is a new page: the three flags start set again.
    void setPlayer(MediaPlayer *player);
    [[nodiscard]] bool fullStream() const { return m_fullStream; }
    void setFullStream(bool fullStream);

    [[nodiscard]] bool playing() const { return m_playing; }
    [[nodiscard]] bool controlsVisible() const { return m_controlsVisible; }
    [[nodiscard]] bool overlayVisible() const { return m_fullStream && m_controlsVisible; }
    [[nodiscard]] bool bannerVisible() const { return m_bannerVisible; }

    // A click or tap on the picture: logged, toggles the controls only.
    Q_INVOKABLE void click();
    Q_INVOKABLE void togglePlaying();
    Q_INVOKABLE void closeBanner();

signals:
    void playerChanged();
    void changed();

private:
    QPointer<MediaPlayer> m_player;
    bool m_fullStream = false;
    bool m_playing = true;
    bool m_controlsVisible = true;
    bool m_bannerVisible = true;
};

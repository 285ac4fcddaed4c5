#pragma once

#include "platform/wake_lock.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class MediaPlayer;
class PlatformServices;

// What the embedded live player decides. It is given the player of the
// chosen channel (owned and released by the live channels screen), keeps the
// display awake while it lives, starts and pauses the player, and toggles its
// controls; the overlay shows only in full-stream mode with the controls flag set.
class StreamPlayerPageLogic : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(MediaPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(bool fullStream READ fullStream WRITE setFullStream NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY changed)
    Q_PROPERTY(bool overlayVisible READ overlayVisible NOTIFY changed)
    Q_PROPERTY(bool bannerVisible READ bannerVisible NOTIFY changed)

public:
    // Made by QML: holds the wake lock of its engine's platform services.
    explicit StreamPlayerPageLogic(QObject *parent = nullptr);
    explicit StreamPlayerPageLogic(PlatformServices &services, QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override {}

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
    WakeLock::Hold m_wakeHold;
    QPointer<MediaPlayer> m_player;
    bool m_fullStream = false;
    bool m_playing = true;
    bool m_controlsVisible = true;
    bool m_bannerVisible = true;
};

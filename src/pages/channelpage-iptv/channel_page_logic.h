#pragma once

#include "platform/wake_lock.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QWindow>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class MediaPlayer;
class PlatformServices;
class StorageProvider;

// What a free channel's page decides: it plays the channel at `position`
// of the store's list (wake lock on, player made at opening), shows or hides
// its title bar on a tap (hidden: the window goes full screen and only
// landscape is allowed), and on leaving releases the player, lets go of the
// wake lock and gives the window back the mode it found.
class ChannelPageLogic : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_MOC_INCLUDE("platform/media_player.h")
    Q_MOC_INCLUDE("services/storage.h")
    Q_PROPERTY(StorageProvider *storage READ storage WRITE setStorage NOTIFY channelChanged)
    Q_PROPERTY(int position READ position WRITE setPosition NOTIFY channelChanged)
    Q_PROPERTY(QWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(QString name READ name NOTIFY channelChanged)
    Q_PROPERTY(QString website READ website NOTIFY channelChanged)
    Q_PROPERTY(MediaPlayer *player READ player NOTIFY playerChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool titleBarVisible READ titleBarVisible NOTIFY changed)
    Q_PROPERTY(bool bannerVisible READ bannerVisible NOTIFY changed)

public:
    // Made by QML: uses the platform services of its engine.
    explicit ChannelPageLogic(QObject *parent = nullptr);
    explicit ChannelPageLogic(PlatformServices &services, QObject *parent = nullptr);
    // Leaves if not done yet.
    ~ChannelPageLogic() override;

    // Opening: wake lock on, a player for the channel's address, started at
    // once. Nothing once the page has left.
    Q_INVOKABLE void open();
    Q_INVOKABLE void togglePlaying();
    // A tap on the page.
    Q_INVOKABLE void toggleTitleBar();
    Q_INVOKABLE void closeBanner();
    // Leaving, whichever way: the window's mode back, the player released,
    // then the wake lock off.
    Q_INVOKABLE void leave();

    void classBegin() override;
    void componentComplete() override {}

    [[nodiscard]] StorageProvider *storage() const { return m_storage; }
    void setStorage(StorageProvider *storage);
    [[nodiscard]] int position() const { return m_position; }
    void setPosition(int position);
    [[nodiscard]] QWindow *window() const { return m_window; }
    void setWindow(QWindow *window);
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString website() const;
    [[nodiscard]] MediaPlayer *player() const { return m_player.get(); }
    [[nodiscard]] bool playing() const { return m_playing; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] bool titleBarVisible() const { return m_titleBarVisible; }
    [[nodiscard]] bool bannerVisible() const { return m_bannerVisible; }

signals:
    void channelChanged();
    void windowChanged();
    // The player exists from open() until leave().
    void playerChanged();
    void changed();

private:
    QCoro::Task<> initialiseAndPlay();
    void enterFullScreen();
    void restoreWindowMode();
    // Hands the player to its release; true when there was one.
    bool releasePlayer();

    PlatformServices *m_services = nullptr;
    QPointer<StorageProvider> m_storage;
    int m_position = -1;
    QPointer<QWindow> m_window;
    std::unique_ptr<MediaPlayer> m_player;
    WakeLock::Hold m_wakeHold;
    bool m_left = false;
    bool m_playing = true;
    bool m_failed = false;
    bool m_titleBarVisible = true;
    bool m_bannerVisible = true;
    // The window's mode before the page made it full screen, while it is.
    std::optional<QWindow::Visibility> m_foundVisibility;
};

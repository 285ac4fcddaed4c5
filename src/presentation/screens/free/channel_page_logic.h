#pragma once

#include "presentation/player_session.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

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
    Q_MOC_INCLUDE("logic/free/storage_provider.h")
    Q_PROPERTY(StorageProvider *storage READ storage WRITE setStorage NOTIFY channelChanged)
    Q_PROPERTY(int position READ position WRITE setPosition NOTIFY channelChanged)
    Q_PROPERTY(QWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(QString name READ name NOTIFY channelChanged)
    Q_PROPERTY(QString website READ website NOTIFY channelChanged)
    Q_PROPERTY(PlayerSession *session READ session CONSTANT)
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
    [[nodiscard]] PlayerSession *session() { return &m_session; }
    [[nodiscard]] MediaPlayer *player() const { return m_session.player(); }
    [[nodiscard]] bool titleBarVisible() const { return m_titleBarVisible; }
    [[nodiscard]] bool bannerVisible() const { return m_bannerVisible; }

signals:
    void channelChanged();
    void windowChanged();
    void changed();

private:
    void enterFullScreen();
    void restoreWindowMode();

    PlatformServices *m_services = nullptr;
    QPointer<StorageProvider> m_storage;
    int m_position = -1;
    QPointer<QWindow> m_window;
    // Closed once the page has left.
    PlayerSession m_session;
    bool m_titleBarVisible = true;
    bool m_bannerVisible = true;
    // The window's mode before the page made it full screen, while it is.
    std::optional<QWindow::Visibility> m_foundVisibility;
};

#pragma once

#include "presentation/player_session.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// What the embedded live player decides. It shows the session of the live
// channels screen, which owns the player and the wake-lock hold, and toggles
// its controls; the overlay shows only in full-stream mode with the controls
// flag set.
class StreamPlayerPageLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PlayerSession *session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(bool fullStream READ fullStream WRITE setFullStream NOTIFY changed)
    // The channel changes by zapping: its new player comes with the controls
    // hidden, since the channel's own info shows instead.
    Q_PROPERTY(bool zapping READ zapping WRITE setZapping NOTIFY changed)
    Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY changed)
    Q_PROPERTY(bool overlayVisible READ overlayVisible NOTIFY changed)
    Q_PROPERTY(bool bannerVisible READ bannerVisible NOTIFY changed)

public:
    explicit StreamPlayerPageLogic(QObject *parent = nullptr);

    [[nodiscard]] PlayerSession *session() const { return m_session; }
    void setSession(PlayerSession *session);
    [[nodiscard]] bool fullStream() const { return m_fullStream; }
    void setFullStream(bool fullStream);
    [[nodiscard]] bool zapping() const { return m_zapping; }
    void setZapping(bool zapping);

    [[nodiscard]] bool controlsVisible() const { return m_controlsVisible; }
    [[nodiscard]] bool overlayVisible() const { return m_fullStream && m_controlsVisible; }
    [[nodiscard]] bool bannerVisible() const { return m_bannerVisible; }

    // A click or tap on the picture: logged, toggles the controls only.
    Q_INVOKABLE void click();
    // A key asked for the hidden controls.
    Q_INVOKABLE void showControls();
    Q_INVOKABLE void closeBanner();

signals:
    void sessionChanged();
    void changed();

private:
    // A new player is a new page: both flags start set again.
    void onPlayerChanged();

    QPointer<PlayerSession> m_session;
    bool m_fullStream = false;
    bool m_zapping = false;
    bool m_controlsVisible = true;
    bool m_bannerVisible = true;
};

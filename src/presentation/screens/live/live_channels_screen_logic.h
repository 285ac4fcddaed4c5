#pragma once

#include "logic/models/record_handle.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

class AuthBloc;
class MediaPlayer;

// What the live channels screen decides when a channel is chosen: the
// playing channel chosen again asks for full-stream mode; another one stops
// the playing stream, waits 100 ms and opens a player for it. The screen owns
// its player: at most one is alive, a wait that ends after the screen closed
// creates nothing, and a player starts only while it is still the current
// one. The selection is the chosen channel's stream id, so a search typed
// under it never makes another channel "the playing one".
class LiveChannelsScreenLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The account that live addresses are made from (its AuthSuccess state).
    Q_PROPERTY(AuthBloc *auth READ auth WRITE setAuth NOTIFY authChanged)
    Q_PROPERTY(MediaPlayer *player READ player NOTIFY playerChanged)
    // The stream id of the channel last chosen for playing; "" before.
    Q_PROPERTY(QString selectedStreamId READ selectedStreamId NOTIFY changed)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
    // The channel shown as playing (its record and stream id); set once its
    // player exists, or once it failed.
    Q_PROPERTY(RecordHandle currentChannel READ currentChannel NOTIFY changed)
    Q_PROPERTY(QString currentStreamId READ currentStreamId NOTIFY changed)

public:
    static constexpr std::chrono::milliseconds kNewStreamDelay{100};

    explicit LiveChannelsScreenLogic(QObject *parent = nullptr);
    // Closes if not done yet.
    ~LiveChannelsScreenLogic() override;

    [[nodiscard]] AuthBloc *auth() const { return m_auth; }
    void setAuth(AuthBloc *auth);
    [[nodiscard]] MediaPlayer *player() const { return m_player.get(); }
    [[nodiscard]] QString selectedStreamId() const { return m_selectedStreamId; }
    [[nodiscard]] bool hasSelection() const { return m_hasSelection; }
    [[nodiscard]] RecordHandle currentChannel() const { return m_currentChannel; }
    [[nodiscard]] QString currentStreamId() const { return m_currentStreamId; }

    // Whether the channel has a live address for the signed-in account. The
    // address itself, which holds the password, stays here.
    Q_INVOKABLE bool hasAddress(const RecordHandle &channel) const;
    // A tile was chosen.
    Q_INVOKABLE void choose(const RecordHandle &channel);
    // The screen closes: the player goes, and nothing is created after.
    Q_INVOKABLE void close();

signals:
    void authChanged();
    void playerChanged();
    void changed();
    // The playing channel was chosen again.
    void fullStreamRequested();

private:
    // The live address of a channel for the signed-in account; "" without one.
    [[nodiscard]] QString liveAddress(const RecordHandle &channel) const;
    QCoro::Task<> playChannel(RecordHandle channel, QString streamId, QString address);
    QCoro::Task<> startOnceReady(MediaPlayer *player);
    // Hands the player to its release; true when there was one.
    bool releasePlayer();
    void showChannel(const RecordHandle &channel, const QString &streamId);

    QPointer<AuthBloc> m_auth;
    std::unique_ptr<MediaPlayer> m_player;
    bool m_hasSelection = false;
    QString m_selectedStreamId;
    RecordHandle m_currentChannel;
    QString m_currentStreamId;
    bool m_closed = false;
};

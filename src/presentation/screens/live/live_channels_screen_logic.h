#pragma once

#include "logic/models/record_handle.h"
#include "presentation/player_session.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <chrono>

class AuthBloc;
class MediaPlayer;
class PlatformServices;

// What the live channels screen decides when a channel is chosen: the
// playing channel chosen again asks for full-stream mode; another one stops
// the playing stream, waits 100 ms and opens a player for it. The screen's
// session holds at most one player and keeps the display awake from the first
// channel until the screen closes; a wait that ends after the screen closed
// creates nothing. The selection is the chosen channel's stream id, so a search typed
// under it never makes another channel "the playing one".
class LiveChannelsScreenLogic : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The account that live addresses are made from (its AuthSuccess state).
    Q_PROPERTY(AuthBloc *auth READ auth WRITE setAuth NOTIFY authChanged)
    Q_PROPERTY(PlayerSession *session READ session CONSTANT)
    // The stream id of the channel last chosen for playing; "" before.
    Q_PROPERTY(QString selectedStreamId READ selectedStreamId NOTIFY changed)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
    // The channel shown as playing (its record and stream id); set once its
    // player exists, or once it failed.
    Q_PROPERTY(RecordHandle currentChannel READ currentChannel NOTIFY changed)
    Q_PROPERTY(QString currentStreamId READ currentStreamId NOTIFY changed)

public:
    static constexpr std::chrono::milliseconds kNewStreamDelay{100};

    // Made by QML: uses the platform services of its engine.
    explicit LiveChannelsScreenLogic(QObject *parent = nullptr);
    explicit LiveChannelsScreenLogic(PlatformServices &services, QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override {}

    [[nodiscard]] AuthBloc *auth() const { return m_auth; }
    void setAuth(AuthBloc *auth);
    [[nodiscard]] PlayerSession *session() { return &m_session; }
    [[nodiscard]] MediaPlayer *player() const { return m_session.player(); }
    [[nodiscard]] QString selectedStreamId() const { return m_selectedStreamId; }
    [[nodiscard]] bool hasSelection() const { return m_hasSelection; }
    [[nodiscard]] RecordHandle currentChannel() const { return m_currentChannel; }
    [[nodiscard]] QString currentStreamId() const { return m_currentStreamId; }

    // Whether the channel has a live address for the signed-in account. The
    // address itself, which holds the password, stays here.
    Q_INVOKABLE bool hasAddress(const RecordHandle &channel) const;
    // A tile was chosen.
    Q_INVOKABLE void choose(const RecordHandle &channel);
    // The screen closes: the player goes, then the hold, and nothing is created after.
    Q_INVOKABLE void close();

signals:
    void authChanged();
    void changed();
    // The playing channel was chosen again.
    void fullStreamRequested();

private:
    // The live address of a channel for the signed-in account; "" without one.
    [[nodiscard]] QString liveAddress(const RecordHandle &channel) const;
    QCoro::Task<> playChannel(RecordHandle channel, QString streamId, QString address);
    void onOpenFailed(const QString &reason);
    void showChannel(const RecordHandle &channel, const QString &streamId);

    PlatformServices *m_services = nullptr;
    QPointer<AuthBloc> m_auth;
    // Released when the screen goes, if not closed before.
    PlayerSession m_session;
    bool m_hasSelection = false;
    QString m_selectedStreamId;
    RecordHandle m_currentChannel;
    QString m_currentStreamId;
};

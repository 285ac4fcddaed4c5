#pragma once

#include "logic/models/channel_list_model.h"
#include "logic/models/record_handle.h"
#include "logic/models/search_filter.h"
#include "presentation/player_session.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <chrono>

class AuthBloc;
class MediaPlayer;
class PlatformServices;

enum class ReportRefusal { No, Yes };

// The live address of a channel record for the account signed in to `auth`;
// "" without an account, for another kind of record, or for a stream id that
// cannot make an address (reported where the address is to be played).
[[nodiscard]] QString liveAddressFor(const AuthBloc *auth, const RecordHandle &channel,
                                     ReportRefusal report);

// What the live channels screen decides when a channel is chosen: the
// playing channel chosen again asks for full-stream mode; another one stops
// the playing stream, waits 100 ms and opens a player for it. The screen's
// session holds at most one player and keeps the display awake from the first
// channel until the screen closes; a wait that ends after the screen closed
// creates nothing. The selection is the chosen channel's stream id, so a search typed
// under it never makes another channel "the playing one".
// In full-stream mode the keys zap through the list as shown: the channel
// before or after (wrapping), the channel watched before, or the channel of a
// typed number; each change names the channel for a few seconds. In the list,
// a typed number moves the list to its channel. A number that no channel of
// the list has is named as missing for kMissingNumberTime.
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
    // The holder's list of the category's channels.
    Q_MOC_INCLUDE("logic/models/channel_list_model.h")
    Q_PROPERTY(ChannelListModel *channels READ channels WRITE setChannels NOTIFY channelsChanged)
    // The list as this screen shows it (its search applied), which zapping
    // and typed numbers walk.
    Q_PROPERTY(SearchFilter *shownChannels READ shownChannels CONSTANT)
    // The playing channel was reached by zapping, not chosen from the list.
    Q_PROPERTY(bool zapped READ zapped NOTIFY changed)
    // The channel a change by zapping went to, named for kZapInfoTime, and
    // the digits typed so far.
    Q_PROPERTY(bool zapInfoShown READ zapInfoShown NOTIFY zapInfoChanged)
    Q_PROPERTY(QString zapNumber READ zapNumber NOTIFY zapInfoChanged)
    Q_PROPERTY(QString zapName READ zapName NOTIFY zapInfoChanged)
    Q_PROPERTY(QString zapStreamId READ zapStreamId NOTIFY zapInfoChanged)
    Q_PROPERTY(QString typedNumber READ typedNumber NOTIFY zapInfoChanged)
    // The last number typed when no channel has it, for kMissingNumberTime;
    // "" otherwise.
    Q_PROPERTY(QString missingNumber READ missingNumber NOTIFY zapInfoChanged)
    // A typed number plays its channel (full size); otherwise the list only
    // moves to it.
    Q_PROPERTY(bool numberPlays MEMBER m_numberPlays NOTIFY numberPlaysChanged)

public:
    static constexpr std::chrono::milliseconds kNewStreamDelay{100};
    static constexpr std::chrono::milliseconds kZapInfoTime{3000};
    // Digits typed closer together than this make one number.
    static constexpr std::chrono::milliseconds kNumberEntryTime{1500};
    static constexpr qsizetype kMostDigits = 6;
    static constexpr std::chrono::milliseconds kMissingNumberTime{2000};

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
    [[nodiscard]] ChannelListModel *channels() const { return m_channels; }
    void setChannels(ChannelListModel *channels);
    [[nodiscard]] SearchFilter *shownChannels() { return &m_shownChannels; }
    // The shown row of the stream with that id; -1 where it is not shown.
    Q_INVOKABLE int shownRowOf(const QString &streamId) const;
    [[nodiscard]] bool zapped() const { return m_zapped; }
    [[nodiscard]] bool zapInfoShown() const { return m_zapInfoTimer.isActive(); }
    [[nodiscard]] QString zapNumber() const;
    [[nodiscard]] QString zapName() const;
    [[nodiscard]] QString zapStreamId() const;
    [[nodiscard]] QString typedNumber() const { return m_typedNumber; }
    [[nodiscard]] QString missingNumber() const
    {
        return m_missingNumberTimer.isActive() ? m_missingNumber : QString();
    }

    // Whether the channel has a live address for the signed-in account. The
    // address itself, which holds the password, stays here.
    Q_INVOKABLE bool hasAddress(const RecordHandle &channel) const;
    // A tile was chosen.
    Q_INVOKABLE void choose(const RecordHandle &channel);
    // The screen closes: the player goes, then the hold, and nothing is created after.
    Q_INVOKABLE void close();

    // A key pressed in full-stream mode that no control took; true when it
    // zapped. Up and Down zap only while the player's controls are hidden
    // (shown, they move the focus between them).
    Q_INVOKABLE bool zapKey(int key, bool controlsShown);
    // The channel `step` rows after the playing one in the list as shown,
    // wrapping at the ends; from a channel not shown, the first or last.
    Q_INVOKABLE void zap(int step);
    // Back to the channel watched before the playing one; false without one.
    Q_INVOKABLE bool returnToPrevious();
    // A digit of a channel number; kNumberEntryTime after the last one, the
    // shown channel with that `num` plays, or the list moves to it.
    Q_INVOKABLE void typeDigit(int digit);
    // A digit key (the keypad's too) types its digit; false for other keys.
    Q_INVOKABLE bool digitKey(int key);

signals:
    void authChanged();
    void changed();
    void channelsChanged();
    void zapInfoChanged();
    void numberPlaysChanged();
    // A typed number found its channel at this row of the list as shown,
    // while numbers do not play.
    void numberReached(int row);
    // The playing channel was chosen again.
    void fullStreamRequested();

private:
    // The live address of a channel for the signed-in account; "" without one.
    [[nodiscard]] QString liveAddress(const RecordHandle &channel) const;
    QCoro::Task<> playChannel(RecordHandle channel, QString streamId, QString address);
    void onOpenFailed(const QString &reason);
    void showChannel(const RecordHandle &channel, const QString &streamId);
    void zapTo(const RecordHandle &channel);
    void enterTypedNumber();

    PlatformServices *m_services = nullptr;
    QPointer<AuthBloc> m_auth;
    // Released when the screen goes, if not closed before.
    PlayerSession m_session;
    bool m_hasSelection = false;
    QString m_selectedStreamId;
    RecordHandle m_currentChannel;
    QString m_currentStreamId;
    QPointer<ChannelListModel> m_channels;
    SearchFilter m_shownChannels;
    // The channel shown before the current one, for the way back.
    RecordHandle m_previousChannel;
    bool m_zapped = false;
    RecordHandle m_zapChannel;
    QTimer m_zapInfoTimer;
    QString m_typedNumber;
    QTimer m_numberEntryTimer;
    bool m_numberPlays = true;
    QString m_missingNumber;
    QTimer m_missingNumberTimer;
};

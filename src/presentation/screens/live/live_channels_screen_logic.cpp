#include "presentation/screens/live/live_channels_screen_logic.h"

#include "helpers/log.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "platform/media_player.h"
#include "repository/api/stream_urls.h"
#include "repository/models/channel_live.h"

#include <qcoro/qcorotimer.h>

#include <QTimer>

LiveChannelsScreenLogic::LiveChannelsScreenLogic(QObject *parent) : QObject(parent) {}

LiveChannelsScreenLogic::~LiveChannelsScreenLogic()
{
    // No signal from here: the screen around it is already going.
    m_closed = true;
    releasePlayer();
}

void LiveChannelsScreenLogic::setAuth(AuthBloc *auth)
{
    if (m_auth == auth)
        return;
    m_auth = auth;
    emit authChanged();
}

QString LiveChannelsScreenLogic::liveAddress(const RecordHandle &channel) const
{
    const auto *live = channel.get<ChannelLive>();
    const auto *signedIn = m_auth ? std::get_if<AuthSuccess>(m_auth->state().get()) : nullptr;
    if (!live || !signedIn)
        return {};
    return QString::fromStdString(liveStreamUrl(signedIn->user, *live));
}

bool LiveChannelsScreenLogic::hasAddress(const RecordHandle &channel) const
{
    return !liveAddress(channel).isEmpty();
}

void LiveChannelsScreenLogic::choose(const RecordHandle &channel)
{
    const auto *live = channel.get<ChannelLive>();
    if (m_closed || !live)
        return;
    const QString streamId = QString::fromUtf8(live->stream_id());
    if (m_hasSelection && streamId == m_selectedStreamId && m_player) {
        writeLog(QStringLiteral("///////////// OPEN FULL STREAM /////////////"));
        emit fullStreamRequested();
        return;
    }
    playChannel(channel, streamId, liveAddress(channel));
}

QCoro::Task<> LiveChannelsScreenLogic::playChannel(RecordHandle channel, QString streamId,
                                                   QString address)
{
    if (m_player) {
        m_player->pause();
        releasePlayer();
        emit playerChanged();
    }
    QPointer<LiveChannelsScreenLogic> self(this);
    QTimer wait;
    wait.setSingleShot(true);
    wait.start(kNewStreamDelay);
    co_await wait;
    if (!self || m_closed)
        co_return;
    writeLog(QStringLiteral("Play new Stream"));
    m_hasSelection = true;
    m_selectedStreamId = streamId;
    // A choice made during the wait has its player by now: it goes first.
    releasePlayer();
    m_player = std::make_unique<MediaPlayer>(address);
    emit playerChanged();
    startOnceReady(m_player.get());
    showChannel(channel, streamId);
}

QCoro::Task<> LiveChannelsScreenLogic::startOnceReady(MediaPlayer *player)
{
    QPointer<LiveChannelsScreenLogic> self(this);
    QPointer<MediaPlayer> opening(player);
    QCoro::Task<> initialising = player->initialise();
    QString failure;
    try {
        co_await initialising;
    } catch (const MediaError &error) {
        failure = QString::fromUtf8(error.what());
    }
    // A player replaced or released meanwhile is not this screen's any more.
    if (!self || !opening || m_player.get() != opening.data())
        co_return;
    if (failure.isNull()) {
        m_player->play();
        co_return;
    }
    writeLog(QStringLiteral("error: ") + failure);
    releasePlayer();
    emit playerChanged();
}

void LiveChannelsScreenLogic::showChannel(const RecordHandle &channel, const QString &streamId)
{
    m_currentChannel = channel;
    m_currentStreamId = streamId;
    emit changed();
}

void LiveChannelsScreenLogic::close()
{
    if (m_closed)
        return;
    m_closed = true;
    if (releasePlayer())
        emit playerChanged();
}

bool LiveChannelsScreenLogic::releasePlayer()
{
    if (!m_player)
        return false;
    // The player lives in the coroutine until the engine has let go of it.
    [](std::unique_ptr<MediaPlayer> player) -> QCoro::Task<> {
        QCoro::Task<> releasing = player->release();
        co_await releasing;
    }(std::move(m_player));
    return true;
}

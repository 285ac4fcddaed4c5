#include "presentation/screens/live/live_channels_screen_logic.h"

#include "helpers/log.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "platform/media_player.h"
#include "platform/platform_services.h"
#include "repository/api/stream_urls.h"
#include "repository/models/channel_live.h"

#include <qcoro/qcorotimer.h>

#include <QTimer>

LiveChannelsScreenLogic::LiveChannelsScreenLogic(QObject *parent) : QObject(parent)
{
    connect(&m_session, &PlayerSession::openFailed, this, &LiveChannelsScreenLogic::onOpenFailed);
}

LiveChannelsScreenLogic::LiveChannelsScreenLogic(PlatformServices &services, QObject *parent)
    : LiveChannelsScreenLogic(parent)
{
    m_services = &services;
}

void LiveChannelsScreenLogic::classBegin()
{
    m_services = &PlatformServices::of(*this);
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
    if (m_session.closed() || !live)
        return;
    const QString streamId = QString::fromUtf8(live->stream_id());
    if (m_hasSelection && streamId == m_selectedStreamId && m_session.player()) {
        writeLog(QStringLiteral("///////////// OPEN FULL STREAM /////////////"));
        emit fullStreamRequested();
        return;
    }
    playChannel(channel, streamId, liveAddress(channel));
}

QCoro::Task<> LiveChannelsScreenLogic::playChannel(RecordHandle channel, QString streamId,
                                                   QString address)
{
    m_session.stop();
    QPointer<LiveChannelsScreenLogic> self(this);
    QTimer wait;
    wait.setSingleShot(true);
    wait.start(kNewStreamDelay);
    co_await wait;
    if (!self || m_session.closed())
        co_return;
    writeLog(QStringLiteral("Play new Stream"));
    m_hasSelection = true;
    m_selectedStreamId = streamId;
    // A choice made during the wait has its player by now: it goes first.
    m_session.stop();
    m_session.open(m_services->wakeLock(), address);
    showChannel(channel, streamId);
}

void LiveChannelsScreenLogic::onOpenFailed(const QString &reason)
{
    writeLog(QStringLiteral("error: ") + reason);
    m_session.stop();
}

void LiveChannelsScreenLogic::showChannel(const RecordHandle &channel, const QString &streamId)
{
    m_currentChannel = channel;
    m_currentStreamId = streamId;
    emit changed();
}

void LiveChannelsScreenLogic::close()
{
    m_session.close();
}

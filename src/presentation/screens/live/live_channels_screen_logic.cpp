/*
 * Plays live channels chosen from a list, reached by zapping or found by a typed number. choose()
 * and zapTo() both end in playChannel(), a coroutine that stops the session, waits, opens the new
 * address and only then moves the selection. Zapping and typed numbers walk m_shownChannels, the
 * filtered list, so channels hidden by a search are passed over. Three single-shot timers drive
 * the texts on screen: the zapped channel's info, the digits being typed and a number that was not
 * found. Once the session is closed, no path opens a player.
 */
#include "presentation/screens/live/live_channels_screen_logic.h"

#include "helpers/helpers.h"
#include "helpers/log.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "logic/models/channel_list_model.h"
#include "platform/media_player.h"
#include "platform/platform_services.h"
#include "presentation/screens/refused_stream.h"
#include "presentation/service_directory.h"
#include "repository/api/stream_urls.h"
#include "repository/models/channel_live.h"

#include <qcoro/qcorotimer.h>

#include <QTimer>

namespace {

// Numbers are compared as numbers where both read as one ("07" is 7).
bool sameNumber(const QString &typed, std::string_view num)
{
    // Blanks around the channel's number are dropped. If either text is not a number, the two must
    // match exactly, so "7" does not find "7a".
    const QString text = QString::fromUtf8(num.data(), qsizetype(num.size())).trimmed();
    bool typedIsNumber = false;
    bool numIsNumber = false;
    const qlonglong typedValue = typed.toLongLong(&typedIsNumber);
    const qlonglong numValue = text.toLongLong(&numIsNumber);
    return typedIsNumber && numIsNumber ? typedValue == numValue : typed == text;
}

} // namespace

LiveChannelsScreenLogic::LiveChannelsScreenLogic(QObject *parent) : QObject(parent)
{
    connect(&m_session, &PlayerSession::openFailed, this, &LiveChannelsScreenLogic::onOpenFailed);
    m_session.setReconnectSchedule(ReconnectSchedule{});
    // zapInfoShown() and missingNumber() ask whether their timer is still active. A single-shot
    // timer is already inactive when it fires, so its timeout only has to announce the change.
    m_zapInfoTimer.setSingleShot(true);
    m_zapInfoTimer.setInterval(kZapInfoTime);
    connect(&m_zapInfoTimer, &QTimer::timeout, this, &LiveChannelsScreenLogic::zapInfoChanged);
    m_numberEntryTimer.setSingleShot(true);
    m_numberEntryTimer.setInterval(kNumberEntryTime);
    connect(&m_numberEntryTimer, &QTimer::timeout, this,
            &LiveChannelsScreenLogic::enterTypedNumber);
    m_missingNumberTimer.setSingleShot(true);
    m_missingNumberTimer.setInterval(kMissingNumberTime);
    connect(&m_missingNumberTimer, &QTimer::timeout, this,
            &LiveChannelsScreenLogic::zapInfoChanged);
}

LiveChannelsScreenLogic::LiveChannelsScreenLogic(PlatformServices &services, QObject *parent)
    : LiveChannelsScreenLogic(parent)
{
    m_services = &services;
}

void LiveChannelsScreenLogic::classBegin()
{
    // QML calls this before it sets the element's properties, so the services are in place before
    // a binding or handler can ask for a channel.
    m_services = &ServiceDirectory::current().platformServices();
}

void LiveChannelsScreenLogic::setAuth(AuthBloc *auth)
{
    if (m_auth == auth)
        return;
    m_auth = auth;
    emit authChanged();
}

QString liveAddressFor(const AuthBloc *auth, const RecordHandle &channel, ReportRefusal report)
{
    const auto *live = channel.get<ChannelLive>();
    const auto *signedIn = auth ? std::get_if<AuthSuccess>(auth->state().get()) : nullptr;
    if (!live || !signedIn)
        return {};
    try {
        return QString::fromStdString(liveStreamUrl(signedIn->user, *live).url);
    } catch (const StreamAddressError &error) {
        if (report == ReportRefusal::Yes)
            reportRefusedStream(error);
        return {};
    }
}

QString LiveChannelsScreenLogic::liveAddress(const RecordHandle &channel) const
{
    return liveAddressFor(m_auth, channel, ReportRefusal::Yes);
}

bool LiveChannelsScreenLogic::hasAddress(const RecordHandle &channel) const
{
    return !liveAddressFor(m_auth, channel, ReportRefusal::No).isEmpty();
}

void LiveChannelsScreenLogic::choose(const RecordHandle &channel)
{
    const auto *live = channel.get<ChannelLive>();
    if (m_session.closed() || !live)
        return;
    const QString streamId = QString::fromUtf8(live->stream_id());
    // The player is part of the test: a selected channel that has none is opened anew and not
    // shown full size.
    if (m_hasSelection && streamId == m_selectedStreamId && m_session.player()) {
        writeLog(QStringLiteral("///////////// OPEN FULL STREAM /////////////"));
        emit fullStreamRequested();
        return;
    }
    if (m_zapped) {
        m_zapped = false;
        emit changed();
    }
    playChannel(channel, streamId, liveAddress(channel));
}

// The arguments are taken by value because the coroutine runs on after its caller has returned,
// when references could be dangling.
QCoro::Task<> LiveChannelsScreenLogic::playChannel(RecordHandle channel, QString streamId,
                                                   QString address)
{
    // The old stream ends at once and not after the wait.
    m_session.stop();
    QPointer<LiveChannelsScreenLogic> self(this);
    QTimer wait;
    wait.setSingleShot(true);
    // Every channel change waits this out: a coarse timer may add up to 5 ms.
    wait.setTimerType(Qt::PreciseTimer);
    wait.start(kNewStreamDelay);
    co_await wait;
    // The wait gives control back to the event loop, so the object may be destroyed or the screen
    // closed by now.
    if (!self || m_session.closed())
        co_return;
    writeLog(QStringLiteral("Play new Stream"));
    // m_currentChannel is still the old channel here, since showChannel() runs last. Going from A
    // to B makes A the previous one; opening B again keeps A, so the way back is not lost.
    if (m_hasSelection && streamId != m_selectedStreamId)
        m_previousChannel = m_currentChannel;
    m_hasSelection = true;
    m_selectedStreamId = streamId;
    // A choice made during the wait has its player by now: it goes first.
    m_session.stop();
    m_session.open(m_services->wakeLock(), address);
    // The changed() sent from here also announces the selection set above.
    showChannel(channel, streamId);
}

void LiveChannelsScreenLogic::onOpenFailed(const QString &reason)
{
    writeLog(QStringLiteral("error: ") + reason);
    // Only the session is stopped; the selection and the shown channel stay, so the screen still
    // tells which channel failed.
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
    // Digits still waiting must not reach enterTypedNumber() after the screen has closed.
    m_numberEntryTimer.stop();
    m_missingNumberTimer.stop();
}

void LiveChannelsScreenLogic::setChannels(ChannelListModel *channels)
{
    if (m_channels == channels)
        return;
    m_channels = channels;
    m_shownChannels.setSource(channels);
    emit channelsChanged();
}

int LiveChannelsScreenLogic::shownRowOf(const QString &streamId) const
{
    // The stream is looked up in the full list first, then its row is translated to the filtered
    // one.
    return m_channels ? m_shownChannels.shownRow(m_channels->rowOfStream(streamId)) : -1;
}

QString LiveChannelsScreenLogic::zapNumber() const
{
    const auto *live = m_zapChannel.get<ChannelLive>();
    return live ? displayText(live->num(), kShownLineBytes) : QString();
}

QString LiveChannelsScreenLogic::zapName() const
{
    const auto *live = m_zapChannel.get<ChannelLive>();
    return live ? displayText(live->name(), kShownLineBytes) : QString();
}

QString LiveChannelsScreenLogic::zapStreamId() const
{
    const auto *live = m_zapChannel.get<ChannelLive>();
    return live ? QString::fromUtf8(live->stream_id()) : QString();
}

bool LiveChannelsScreenLogic::zapKey(int key, bool controlsShown)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (controlsShown)
            return false;
        zap(key == Qt::Key_Up ? -1 : 1);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_ChannelUp:
        zap(-1);
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_ChannelDown:
        zap(1);
        return true;
    case Qt::Key_Backspace:
        return returnToPrevious();
    default:
        return digitKey(key);
    }
}

bool LiveChannelsScreenLogic::digitKey(int key)
{
    if (key < Qt::Key_0 || key > Qt::Key_9)
        return false;
    // The digit keys have consecutive codes, so Key_7 - Key_0 is 7.
    typeDigit(key - Qt::Key_0);
    return true;
}

void LiveChannelsScreenLogic::zap(int step)
{
    const int rows = m_shownChannels.rowCount();
    if (rows == 0)
        return;
    const int row = m_hasSelection ? shownRowOf(m_selectedStreamId) : -1;
    // Without a shown playing channel, a step forward starts at the first row and a step back at
    // the last. Otherwise the row wraps: with 5 rows, row 0 and step -1 give (-1 % 5 + 5) % 5 = 4,
    // and row 4 with step 1 gives 0. The added rows are needed because % keeps the minus sign in
    // C++.
    const int next = row < 0 ? (step > 0 ? 0 : rows - 1) : ((row + step) % rows + rows) % rows;
    zapTo(m_shownChannels.record(next));
}

bool LiveChannelsScreenLogic::returnToPrevious()
{
    if (!m_previousChannel.get<ChannelLive>())
        return false;
    // playChannel() then records the channel being left as the previous one, so calling this again
    // later switches back.
    zapTo(m_previousChannel);
    return true;
}

void LiveChannelsScreenLogic::typeDigit(int digit)
{
    if (m_session.closed() || digit < 0 || digit > 9)
        return;
    // A seventh digit is dropped, yet it still restarts the entry time below.
    if (m_typedNumber.size() < kMostDigits)
        m_typedNumber.append(QChar(u'0' + digit));
    m_missingNumberTimer.stop();
    m_numberEntryTimer.start();
    emit zapInfoChanged();
}

void LiveChannelsScreenLogic::enterTypedNumber()
{
    // Emptied first, so typedNumber() is already "" when the signals below are handled and the
    // next digit starts a new number.
    const QString typed = std::exchange(m_typedNumber, {});
    const int rows = m_shownChannels.rowCount();
    for (int row = 0; row < rows; ++row) {
        const RecordHandle channel = m_shownChannels.record(row);
        const auto *live = channel.get<ChannelLive>();
        // The first match in shown order wins if several channels share a number.
        if (live && sameNumber(typed, live->num())) {
            if (m_numberPlays) {
                zapTo(channel);
            } else {
                emit zapInfoChanged();
                emit numberReached(row);
            }
            return;
        }
    }
    m_missingNumber = typed;
    // Started before the signal, because missingNumber() returns the text only while this timer
    // runs.
    m_missingNumberTimer.start();
    emit zapInfoChanged();
}

void LiveChannelsScreenLogic::zapTo(const RecordHandle &channel)
{
    const auto *live = channel.get<ChannelLive>();
    if (m_session.closed() || !live)
        return;
    // Set before the check for the playing channel, so a zap that lands on that same channel still
    // names it.
    m_zapChannel = channel;
    m_zapInfoTimer.start();
    emit zapInfoChanged();
    const QString streamId = QString::fromUtf8(live->stream_id());
    // The only channel of the list: it goes on playing.
    if (m_hasSelection && streamId == m_selectedStreamId)
        return;
    // Marked before playChannel() touches the session, so a handler of the player's change already
    // reads zapped as true.
    if (!m_zapped) {
        m_zapped = true;
        emit changed();
    }
    playChannel(channel, streamId, liveAddress(channel));
}

#include "presentation/widgets/live/card_epg_stream_logic.h"

#include "helpers/helpers.h"
#include "repository/api/iptv.h"
#include "repository/models/epg.h"

#include <QPointer>

#include <vector>

GuideEntry guideEntry(const EpgModel &entry)
{
    const QString start = QString::fromUtf8(entry.start());
    const QString end = QString::fromUtf8(entry.end());
    return {getTimeFromDate(start) + QStringLiteral(" - ") + getTimeFromDate(end) +
                QStringLiteral(" - ") + decodeGuideText(entry.title()).value_or(QString()),
            decodeGuideText(entry.description()).value_or(QString()),
            checkEpgTimeIsNow(start, end)};
}

void CardEpgStreamLogic::setStreamId(const QString &streamId)
{
    if (m_streamId == streamId)
        return;
    m_streamId = streamId;
    emit streamIdChanged();
}

QString CardEpgStreamLogic::onAir() const
{
    for (const QVariant &entry : m_entries) {
        const QVariantMap fields = entry.toMap();
        if (fields.value(QStringLiteral("now")).toBool())
            return fields.value(QStringLiteral("heading")).toString();
    }
    return {};
}

void CardEpgStreamLogic::request()
{
    if (m_streamId.isEmpty())
        return;
    m_loading = true;
    m_entries.clear();
    emit entriesChanged();
    load(m_streamId, ++m_lastRequest);
}

QCoro::Task<> CardEpgStreamLogic::load(QString streamId, std::uint64_t request)
{
    QPointer<CardEpgStreamLogic> self(this);
    QCoro::Task<std::vector<EpgModel>> asking = IpTvApi::getEPGbyStreamId(streamId);
    const std::vector<EpgModel> answer = co_await asking;
    if (!self || request != m_lastRequest)
        co_return;
    QVariantList entries;
    entries.reserve(qsizetype(answer.size()));
    for (const EpgModel &model : answer) {
        const GuideEntry entry = guideEntry(model);
        entries.append(QVariantMap{{QStringLiteral("heading"), entry.heading},
                                   {QStringLiteral("description"), entry.description},
                                   {QStringLiteral("now"), entry.now}});
    }
    m_entries = std::move(entries);
    m_loading = false;
    emit entriesChanged();
}

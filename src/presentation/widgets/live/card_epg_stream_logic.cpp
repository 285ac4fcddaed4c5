/*
 * Fetches a programme guide, prepares its rows on a pool thread and hands them to a list model.
 * request() clears what is shown and starts load(), a coroutine that waits for the answer and then
 * for prepareGuide(). After each wait it compares its number with m_lastRequest and gives up if a
 * newer request has been made.
 */
#include "presentation/widgets/live/card_epg_stream_logic.h"

#include "helpers/helpers.h"
#include "repository/api/iptv.h"
#include "repository/models/epg.h"

#include <QDateTime>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

GuideEntry guideEntry(const EpgModel &entry, qint64 nowMs)
{
    const QString start = QString::fromUtf8(utf8Prefix(entry.start(), kShownLineBytes));
    const QString end = QString::fromUtf8(utf8Prefix(entry.end(), kShownLineBytes));
    return {getTimeFromDate(start) + QStringLiteral(" - ") + getTimeFromDate(end) +
                QStringLiteral(" - ") +
                decodeGuideText(entry.title(), kShownLineBytes).value_or(QString()),
            decodeGuideText(entry.description(), kShownParagraphBytes).value_or(QString()),
            checkEpgTimeIsNow(start, end, nowMs)};
}

PreparedGuide prepareGuide(const std::vector<EpgModel> &answer, qint64 nowMs)
{
    PreparedGuide guide;
    guide.entries.reserve(answer.size());
    for (const EpgModel &model : answer) {
        guide.entries.push_back(guideEntry(model, nowMs));
        // When programmes overlap, the first on air supplies the index; later ones still keep
        // their own now flag.
        if (!guide.onAir && guide.entries.back().now)
            guide.onAir = guide.entries.size() - 1;
    }
    return guide;
}

int GuideListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant GuideListModel::data(const QModelIndex &index, int role) const
{
    Q_ASSERT(checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid));
    const GuideEntry &entry = m_entries[std::size_t(index.row())];
    switch (role) {
    case HeadingRole:
        return entry.heading;
    case DescriptionRole:
        return entry.description;
    case NowRole:
        return entry.now;
    default:
        return {};
    }
}

QHash<int, QByteArray> GuideListModel::roleNames() const
{
    return {{HeadingRole, "heading"}, {DescriptionRole, "description"}, {NowRole, "now"}};
}

void GuideListModel::setEntries(std::vector<GuideEntry> entries)
{
    // Compared before the move overwrites m_entries; a refill of equal size resets the model
    // without countChanged().
    const bool countChanges = entries.size() != m_entries.size();
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

void CardEpgStreamLogic::setStreamId(const QString &streamId)
{
    if (m_streamId == streamId)
        return;
    // Only stores the id; the guide is asked for by request() alone.
    m_streamId = streamId;
    emit streamIdChanged();
}

void CardEpgStreamLogic::request()
{
    if (m_streamId.isEmpty())
        return;
    m_loading = true;
    m_entries.setEntries({});
    m_onAir.clear();
    emit entriesChanged();
    // Raising the number makes any load still waiting stale. The returned task can be dropped, as
    // a QCoro task starts at once and runs on without it.
    load(m_streamId, ++m_lastRequest);
}

// The id is taken by value, since a reference could dangle once the coroutine is suspended.
QCoro::Task<> CardEpgStreamLogic::load(QString streamId, std::uint64_t request)
{
    QPointer<CardEpgStreamLogic> self(this);
    QCoro::Task<std::vector<EpgModel>> asking = IpTvApi::getEPGbyStreamId(streamId);
    std::vector<EpgModel> answer = co_await asking;
    // The object may be gone after a wait, so self is tested before the member is read.
    if (!self || request != m_lastRequest)
        co_return;
    QFuture<PreparedGuide> preparing =
        QtConcurrent::run(prepareGuide, std::move(answer), QDateTime::currentMSecsSinceEpoch());
    PreparedGuide guide = co_await preparing;
    if (!self || request != m_lastRequest)
        co_return;
    // Copied out before the next line moves the entries away.
    m_onAir = guide.onAir ? guide.entries[*guide.onAir].heading : QString();
    m_entries.setEntries(std::move(guide.entries));
    m_loading = false;
    emit entriesChanged();
}

#pragma once

#include "presentation/widgets/live/guide_text.h"

#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class EpgModel;

// One guide entry as the card shows it: "start - end - title" (times by
// getTimeFromDate), the description, and whether it is on air at nowMs. A
// title or description that does not decode shows empty; a long one is cut.
struct GuideEntry
{
    QString heading;
    QString description;
    bool now = false;
};
[[nodiscard]] GuideEntry guideEntry(const EpgModel &entry, qint64 nowMs);

// The entries of a guide answer, in its order, and which of them is on air.
struct PreparedGuide
{
    std::vector<GuideEntry> entries;
    std::optional<std::size_t> onAir;
};
[[nodiscard]] PreparedGuide prepareGuide(const std::vector<EpgModel> &answer, qint64 nowMs);

// The guide card's rows: heading, description, now.
class GuideListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its guide card's logic")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        HeadingRole = Qt::UserRole + 1,
        DescriptionRole,
        NowRole,
    };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const std::vector<GuideEntry> &entries() const { return m_entries; }
    // One reset: a view then builds only the rows in sight.
    void setEntries(std::vector<GuideEntry> entries);

signals:
    void countChanged();

private:
    std::vector<GuideEntry> m_entries;
};

// What the programme guide card asks and shows: each request() sends a new
// guide request for the stream id (the card makes one for every redraw of
// the screen around it); only the answer to the latest request is shown. The
// entries are made off the UI thread: a guide of 100 000 entries held the
// window for half a minute.
class CardEpgStreamLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString streamId READ streamId WRITE setStreamId NOTIFY streamIdChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY entriesChanged)
    Q_PROPERTY(GuideListModel *entries READ entries CONSTANT)
    // The heading of the entry on air now; "" when none is.
    Q_PROPERTY(QString onAir READ onAir NOTIFY entriesChanged)

public:
    using QObject::QObject;

    [[nodiscard]] QString streamId() const { return m_streamId; }
    void setStreamId(const QString &streamId);
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] GuideListModel *entries() { return &m_entries; }
    [[nodiscard]] QString onAir() const { return m_onAir; }

    // Asks for the guide again; without a stream id nothing is asked.
    Q_INVOKABLE void request();

signals:
    void streamIdChanged();
    void entriesChanged();

private:
    QCoro::Task<> load(QString streamId, std::uint64_t request);

    QString m_streamId;
    bool m_loading = false;
    GuideListModel m_entries;
    QString m_onAir;
    // Counts the requests; an answer to any but the last is stale.
    std::uint64_t m_lastRequest = 0;
};

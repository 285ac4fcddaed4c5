#pragma once

#include "presentation/widgets/live/guide_text.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <string_view>

class EpgModel;

// One guide entry as the card shows it: "start - end - title" (times by
// getTimeFromDate), the description, and whether it is on air now. A title or
// description that does not decode shows empty.
struct GuideEntry
{
    QString heading;
    QString description;
    bool now = false;
};
[[nodiscard]] GuideEntry guideEntry(const EpgModel &entry);

// What the programme guide card asks and shows: each request() sends a new
// guide request for the stream id (the card makes one for every redraw of
// the screen around it); only the answer to the latest request is shown.
class CardEpgStreamLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString streamId READ streamId WRITE setStreamId NOTIFY streamIdChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY entriesChanged)
    // Maps of heading, description and now, in the order of the answer.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)
    // The heading of the entry on air now; "" when none is.
    Q_PROPERTY(QString onAir READ onAir NOTIFY entriesChanged)

public:
    using QObject::QObject;

    [[nodiscard]] QString streamId() const { return m_streamId; }
    void setStreamId(const QString &streamId);
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QVariantList entries() const { return m_entries; }
    [[nodiscard]] QString onAir() const;

    // Asks for the guide again; without a stream id nothing is asked.
    Q_INVOKABLE void request();

signals:
    void streamIdChanged();
    void entriesChanged();

private:
    QCoro::Task<> load(QString streamId, std::uint64_t request);

    QString m_streamId;
    bool m_loading = false;
    QVariantList m_entries;
    // Counts the requests; an answer to any but the last is stale.
    std::uint64_t m_lastRequest = 0;
};

#pragma once

#include "logic/models/record_list_model.h"
#include "repository/models/channel_live.h"
#include "repository/models/channel_movie.h"
#include "repository/models/channel_serie.h"

#include <memory>
#include <variant>
#include <vector>

// A list of live channels, movies or series, shown without copying it. The
// roles are the records' own keys; a key a section lacks reads as empty. The
// searches look in the names.
class ChannelListModel : public RecordListModel
{
    Q_OBJECT

public:
    enum Role {
        NumRole = Qt::UserRole,
        NameRole,
        StreamIdRole,
        StreamIconRole,
        SeriesIdRole,
        CoverRole,
        CategoryIdRole,
        RatingRole,
        ContainerExtensionRole,
        PlotRole,
    };

    template <class Record> using List = std::shared_ptr<const std::vector<Record>>;

    using RecordListModel::RecordListModel;

    // The list of a new state: views start afresh.
    template <class Record> void show(List<Record> list);
    void clear();
    // The next version of the shown list, as rows removed and one put in
    // front where that is the change (a favourite added or removed).
    template <class Record> void follow(List<Record> list);

    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The row of the stream with that id; -1 where there is none.
    Q_INVOKABLE int rowOfStream(const QString &streamId) const;

protected:
    [[nodiscard]] int sourceCount() const override;
    [[nodiscard]] QVariant sourceData(int sourceRow, int role) const override;
    [[nodiscard]] RecordHandle sourceRecord(int sourceRow) const override;
    [[nodiscard]] QString searchedText(int sourceRow) const override;

private:
    using Rows =
        std::variant<std::monostate, List<ChannelLive>, List<ChannelMovie>, List<ChannelSerie>>;

    // visit(record) on the record of a source row.
    template <class Visit> auto visitRow(int sourceRow, Visit visit) const;

    Rows m_rows;
};

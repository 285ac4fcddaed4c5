#pragma once

#include "logic/models/record_list_model.h"
#include "repository/models/watching.h"

#include <memory>
#include <vector>

// A continue-watching list, shown without copying it; the search looks in
// the titles.
class WatchingListModel : public RecordListModel
{
    Q_OBJECT

public:
    enum Role {
        TitleRole = Qt::UserRole,
        ImageRole,
        SliderValueRole,
        DurationStrmRole,
        StreamRole,
        StreamIdRole,
    };

    using List = std::shared_ptr<const std::vector<WatchingModel>>;

    using RecordListModel::RecordListModel;

    // The next version of the shown list, as rows removed and one put in
    // front where that is the change (an entry watched again moves up).
    void follow(List entries);

    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

protected:
    [[nodiscard]] int sourceCount() const override;
    [[nodiscard]] QVariant sourceData(int sourceRow, int role) const override;
    [[nodiscard]] RecordHandle sourceRecord(int sourceRow) const override;
    [[nodiscard]] QString searchedText(int sourceRow) const override;

private:
    [[nodiscard]] const WatchingModel &at(int sourceRow) const
    {
        return (*m_entries)[std::size_t(sourceRow)];
    }

    List m_entries = std::make_shared<const std::vector<WatchingModel>>();
};

#pragma once

#include "logic/blocs/categories/caty_bloc.h"

// The live section's categories, asked for with "get_live_categories". Once
// loaded, the list shows "All channels" first: the whole section, channels
// without a category among them, which no category lists.
class LiveCatyBloc : public CatyBloc
{
    Q_OBJECT

public:
    explicit LiveCatyBloc(const IpTvApi &ipTvApi, QObject *parent = nullptr);

protected:
    [[nodiscard]] std::shared_ptr<const std::vector<CategoryModel>>
    shownCategories(const std::shared_ptr<const CatyState> &state) const override;

private:
    CategoryModel m_allChannels;
};

/*
 * Puts a made-up entry for the whole section in front of the loaded live categories. The entry is
 * built once, at construction, and added only to the list shown, never to the state.
 */
#include "logic/blocs/categories/live_caty/live_caty_bloc.h"

#include "repository/api/iptv.h"
#include "repository/models/record_lists.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

CategoryModel allChannelsEntry()
{
    const nlohmann::ordered_json entry =
        nlohmann::ordered_json::array({{{"category_id", std::string(IpTvApi::kAllLiveChannels)},
                                        {"category_name", "All channels"}}});
    // The array holds exactly one object, which front() relies on.
    return readCategoryList(entry.dump()).front();
}

} // namespace

LiveCatyBloc::LiveCatyBloc(const IpTvApi &ipTvApi, QObject *parent)
    : CatyBloc(ipTvApi, QStringLiteral("get_live_categories"), parent),
      m_allChannels(allChannelsEntry())
{}

std::shared_ptr<const std::vector<CategoryModel>>
LiveCatyBloc::shownCategories(const std::shared_ptr<const CatyState> &state) const
{
    // While loading or after a failure the entry is left out; an empty section that did load still
    // shows this one row.
    if (state->kind != CatyState::Kind::Success)
        return CatyBloc::shownCategories(state);
    auto shown = std::make_shared<std::vector<CategoryModel>>();
    shown->reserve(state->categories.size() + 1);
    shown->push_back(m_allChannels);
    shown->insert(shown->end(), state->categories.begin(), state->categories.end());
    return shown;
}

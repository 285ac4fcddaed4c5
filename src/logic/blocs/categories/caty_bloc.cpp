/*
 * Loads one section's categories and mirrors each state into the list model. A request emits
 * Loading, waits for the answer, then emits Success or Failure, and each change passes through
 * shownCategories to the model.
 */
#include "logic/blocs/categories/caty_bloc.h"

#include "repository/api/iptv.h"

#include <QPointer>

CatyBloc::CatyBloc(const IpTvApi &ipTvApi, QString action, QObject *parent)
    : StateHolder(CatyState{}, parent), m_ipTvApi(ipTvApi), m_action(std::move(action))
{
    // The virtual call happens when the signal fires, after construction, so a derived class's
    // override is used.
    connect(this, &StateHolderBase::stateChanged, this,
            [this] { m_model.show(shownCategories(state())); });
}

std::shared_ptr<const std::vector<CategoryModel>>
CatyBloc::shownCategories(const std::shared_ptr<const CatyState> &state) const
{
    // Shares ownership of the whole state but points at its list, so nothing is copied and the
    // list cannot outlive its owner.
    return {state, &state->categories};
}

CatyBloc::Kind CatyBloc::kind() const
{
    switch (state()->kind) {
    case CatyState::Kind::Initial:
        return Initial;
    case CatyState::Kind::Loading:
        return Loading;
    case CatyState::Kind::Failure:
        return Failure;
    case CatyState::Kind::Success:
        break;
    }
    return Success;
}

QCoro::Task<> CatyBloc::onGetCategories()
{
    QPointer<CatyBloc> self(this);
    emitState(CatyState{CatyState::Kind::Loading, {}});
    QCoro::Task<IpTvApi::List<CategoryModel>> loading = m_ipTvApi.getCategories(m_action);
    IpTvApi::List<CategoryModel> categories = co_await loading;
    if (!self)
        co_return;
    if (categories)
        emitState(CatyState{CatyState::Kind::Success, std::move(*categories)});
    else
        emitState(CatyState{CatyState::Kind::Failure, {}});
}

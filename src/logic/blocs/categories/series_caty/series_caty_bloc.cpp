#include "logic/blocs/categories/series_caty/series_caty_bloc.h"

#include "app/state_holders.h"

SeriesCatyBloc::SeriesCatyBloc(const IpTvApi &ipTvApi, QObject *parent)
    : CatyBloc(ipTvApi, QStringLiteral("get_series_categories"), QStringLiteral("SeriesCaty"),
               parent)
{}

SeriesCatyBloc *SeriesCatyBloc::create(QQmlEngine *, QJSEngine *)
{
    return StateHolders::publish(StateHolders::instance().seriesCatyBloc());
}

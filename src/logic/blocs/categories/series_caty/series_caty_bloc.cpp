/*
 * Sets up the shared category loading for series by fixing the action it requests.
 */
#include "logic/blocs/categories/series_caty/series_caty_bloc.h"

SeriesCatyBloc::SeriesCatyBloc(const IpTvApi &ipTvApi, QObject *parent)
    : CatyBloc(ipTvApi, QStringLiteral("get_series_categories"), parent)
{}

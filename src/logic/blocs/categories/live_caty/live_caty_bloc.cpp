#include "logic/blocs/categories/live_caty/live_caty_bloc.h"

LiveCatyBloc::LiveCatyBloc(const IpTvApi &ipTvApi, QObject *parent)
    : CatyBloc(ipTvApi, QStringLiteral("get_live_categories"), QStringLiteral("LiveCaty"), parent)
{}

#pragma once

#include "logic/blocs/categories/caty_bloc.h"

// The movie section's categories, asked for with "get_vod_categories".
class MovieCatyBloc : public CatyBloc
{
    Q_OBJECT

public:
    explicit MovieCatyBloc(const IpTvApi &ipTvApi, QObject *parent = nullptr);
};

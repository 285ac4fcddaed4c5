#pragma once

#include "logic/blocs/categories/caty_bloc.h"

// The series section's categories, asked for with "get_series_categories".
class SeriesCatyBloc : public CatyBloc
{
    Q_OBJECT

public:
    explicit SeriesCatyBloc(const IpTvApi &ipTvApi, QObject *parent = nullptr);
};

#pragma once

#include "logic/blocs/categories/caty_bloc.h"

// The live section's categories, asked for with "get_live_categories".
class LiveCatyBloc : public CatyBloc
{
    Q_OBJECT

public:
    explicit LiveCatyBloc(const IpTvApi &ipTvApi, QObject *parent = nullptr);
};

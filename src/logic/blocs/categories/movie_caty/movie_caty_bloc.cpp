/*
 * Sets up the shared category loading for movies by fixing the action it requests.
 */
#include "logic/blocs/categories/movie_caty/movie_caty_bloc.h"

MovieCatyBloc::MovieCatyBloc(const IpTvApi &ipTvApi, QObject *parent)
    : CatyBloc(ipTvApi, QStringLiteral("get_vod_categories"), parent)
{}

#pragma once

#include "logic/blocs/categories/caty_bloc.h"

#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The movie section's categories, asked for with "get_vod_categories".
class MovieCatyBloc : public CatyBloc
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit MovieCatyBloc(const IpTvApi &ipTvApi, QObject *parent = nullptr);

    // The application's one instance, kept by the state holder registry.
    static MovieCatyBloc *create(QQmlEngine *, QJSEngine *);
};

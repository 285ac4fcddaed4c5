#pragma once

#include "logic/blocs/categories/caty_bloc.h"

#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The series section's categories, asked for with "get_series_categories".
class SeriesCatyBloc : public CatyBloc
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit SeriesCatyBloc(const IpTvApi &ipTvApi, QObject *parent = nullptr);

    // The application's one instance, kept by the state holder registry.
    static SeriesCatyBloc *create(QQmlEngine *, QJSEngine *);
};

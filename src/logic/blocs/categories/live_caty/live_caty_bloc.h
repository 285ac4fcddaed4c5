#pragma once

#include "logic/blocs/categories/caty_bloc.h"

#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The live section's categories, asked for with "get_live_categories".
class LiveCatyBloc : public CatyBloc
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LiveCatyBloc(const IpTvApi &ipTvApi, QObject *parent = nullptr);

    // The application's one instance, kept by the state holder registry.
    static LiveCatyBloc *create(QQmlEngine *, QJSEngine *);
};

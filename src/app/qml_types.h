/*
 * Registers C++ classes with QML from the outside, through small structs that carry the macros in
 * place of the classes themselves. When an engine first needs a singleton, it calls the struct's
 * create(), which goes through registeredHolder() to the StateHolders registry. Engines therefore
 * share the registry's holders instead of constructing their own, and the registry must be
 * available before QML touches one of these names.
 */
#pragma once

// The QML names of the state holders and of what they hand to QML. The
// holders know nothing of QML; each look-up of a singleton here finds the
// registry's instance, which stays owned by C++.

#include "app/state_holders.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "logic/blocs/categories/channels/channels_bloc.h"
#include "logic/blocs/categories/live_caty/live_caty_bloc.h"
#include "logic/blocs/categories/movie_caty/movie_caty_bloc.h"
#include "logic/blocs/categories/series_caty/series_caty_bloc.h"
#include "logic/cubits/favorites/favorites_cubit.h"
#include "logic/cubits/settings/settings_cubit.h"
#include "logic/cubits/video/video_cubit.h"
#include "logic/cubits/watch/watching_cubit.h"
#include "logic/models/record_handle.h"
#include "logic/models/record_list_model.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// The holder that lookUp finds in the running application's registry.
template <class Holder> Holder *registeredHolder(Holder &(StateHolders::*lookUp)())
{
    // Holder is deduced from the look-up's return type: &StateHolders::authBloc returns AuthBloc
    // &, so the result is an AuthBloc *.
    return StateHolders::publish((StateHolders::instance().*lookUp)());
}

struct AuthBlocForeign
{
    // Q_GADGET lets moc read the QML macros without making the struct a QObject. It leaves the
    // access private, hence the "public:" before create(), which the registration has to reach.
    Q_GADGET
    QML_FOREIGN(AuthBloc)
    QML_NAMED_ELEMENT(AuthBloc)
    QML_SINGLETON
public:
    // The engine uses this factory instead of a default constructor. Both engine arguments go
    // unused, since the holder does not depend on which engine asks.
    static AuthBloc *create(QQmlEngine *, QJSEngine *)
    {
        return registeredHolder(&StateHolders::authBloc);
    }
};

struct LiveCatyBlocForeign
{
    Q_GADGET
    QML_FOREIGN(LiveCatyBloc)
    QML_NAMED_ELEMENT(LiveCatyBloc)
    QML_SINGLETON
public:
    static LiveCatyBloc *create(QQmlEngine *, QJSEngine *)
    {
        return registeredHolder(&StateHolders::liveCatyBloc);
    }
};

// The element is named explicitly because plain QML_ELEMENT would take the name of this struct,
// ChannelsBlocForeign.
struct ChannelsBlocForeign
{
    Q_GADGET
    QML_FOREIGN(ChannelsBloc)
    QML_NAMED_ELEMENT(ChannelsBloc)
    QML_SINGLETON
public:
    static ChannelsBloc *create(QQmlEngine *, QJSEngine *)
    {
        return registeredHolder(&StateHolders::channelsBloc);
    }
};

struct MovieCatyBlocForeign
{
    Q_GADGET
    QML_FOREIGN(MovieCatyBloc)
    QML_NAMED_ELEMENT(MovieCatyBloc)
    QML_SINGLETON
public:
    static MovieCatyBloc *create(QQmlEngine *, QJSEngine *)
    {
        return registeredHolder(&StateHolders::movieCatyBloc);
    }
};

struct SeriesCatyBlocForeign
{
    Q_GADGET
    QML_FOREIGN(SeriesCatyBloc)
    QML_NAMED_ELEMENT(SeriesCatyBloc)
    QML_SINGLETON
public:
    static SeriesCatyBloc *create(QQmlEngine *, QJSEngine *)
    {
        // The look-up must match the type create() returns: naming another holder's look-up here
        // gives an unrelated pointer type and does not compile.
        return registeredHolder(&StateHolders::seriesCatyBloc);
    }
};

struct VideoCubitForeign
{
    Q_GADGET
    QML_FOREIGN(VideoCubit)
    QML_NAMED_ELEMENT(VideoCubit)
    QML_SINGLETON
public:
    static VideoCubit *create(QQmlEngine *, QJSEngine *)
    {
        return registeredHolder(&StateHolders::videoCubit);
    }
};

struct SettingsCubitForeign
{
    Q_GADGET
    QML_FOREIGN(SettingsCubit)
    QML_NAMED_ELEMENT(SettingsCubit)
    QML_SINGLETON
public:
    static SettingsCubit *create(QQmlEngine *, QJSEngine *)
    {
        return registeredHolder(&StateHolders::settingsCubit);
    }
};

// A further holder needs the same three parts in agreement: the foreign type, the QML name and the
// look-up.
struct WatchingCubitForeign
{
    Q_GADGET
    QML_FOREIGN(WatchingCubit)
    QML_NAMED_ELEMENT(WatchingCubit)
    QML_SINGLETON
public:
    static WatchingCubit *create(QQmlEngine *, QJSEngine *)
    {
        return registeredHolder(&StateHolders::watchingCubit);
    }
};

struct FavoritesCubitForeign
{
    Q_GADGET
    QML_FOREIGN(FavoritesCubit)
    QML_NAMED_ELEMENT(FavoritesCubit)
    QML_SINGLETON
public:
    static FavoritesCubit *create(QQmlEngine *, QJSEngine *)
    {
        return registeredHolder(&StateHolders::favoritesCubit);
    }
};

// The list models are reached through the holders only.
struct RecordListModelForeign
{
    // Anonymous: QML can use a model that a holder's property returns, but can neither name the
    // type nor create one.
    Q_GADGET
    QML_FOREIGN(RecordListModel)
    QML_ANONYMOUS
};

// A record a list model hands over, as an opaque value.
struct RecordHandleForeign
{
    // A value type is copied rather than shared by reference, and its QML name has to start in
    // lower case.
    Q_GADGET
    QML_FOREIGN(RecordHandle)
    QML_VALUE_TYPE(record)
};

#pragma once

// The QML names of what lower layers hand to QML: the state holders, the
// notices, the players, the free channels' stores. Those classes know nothing
// of QML; each look-up of a singleton here finds the one instance, which stays
// owned by C++.

#include "helpers/banner_pictures.h"
#include "helpers/fixed_addresses_qml.h"
#include "helpers/helpers_qml.h"
#include "helpers/log_qml.h"
#include "helpers/toast.h"
#include "helpers/url_opener.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "logic/blocs/categories/channels/channels_bloc.h"
#include "logic/blocs/categories/live_caty/live_caty_bloc.h"
#include "logic/blocs/categories/movie_caty/movie_caty_bloc.h"
#include "logic/blocs/categories/series_caty/series_caty_bloc.h"
#include "logic/cubits/favorites/favorites_cubit.h"
#include "logic/cubits/settings/settings_cubit.h"
#include "logic/cubits/video/video_cubit.h"
#include "logic/cubits/watch/watching_cubit.h"
#include "logic/free/formatting_provider.h"
#include "logic/free/storage_provider.h"
#include "logic/models/channel_list_model.h"
#include "logic/models/record_handle.h"
#include "logic/models/record_list_model.h"
#include "logic/models/search_filter.h"
#include "platform/media_player.h"
#include "platform/video_item.h"
#include "presentation/service_directory.h"

#include <QJSEngine>
#include <QtQml/qqml.h>

class QQmlEngine;

// A singleton QML must not delete: C++ owns it.
template <class Object> Object *handToQml(Object &object)
{
    QJSEngine::setObjectOwnership(&object, QJSEngine::CppOwnership);
    return &object;
}

// The QML singleton of a holder: the one that lookUp finds in the
// application's directory.
template <class Holder, Holder &(ServiceDirectory::*lookUp)()> struct DirectorySingleton
{
    static Holder *create(QQmlEngine *, QJSEngine *)
    {
        return handToQml((ServiceDirectory::current().*lookUp)());
    }
};

struct AuthBlocForeign : DirectorySingleton<AuthBloc, &ServiceDirectory::authBloc>
{
    Q_GADGET
    QML_FOREIGN(AuthBloc)
    QML_NAMED_ELEMENT(AuthBloc)
    QML_SINGLETON
};

// What the three category holders share: the kinds of their states, for the
// screen they share.
struct CatyBlocForeign
{
    Q_GADGET
    QML_FOREIGN(CatyBloc)
    QML_NAMED_ELEMENT(CatyBloc)
    QML_UNCREATABLE("LiveCatyBloc, MovieCatyBloc and SeriesCatyBloc are the category holders")
};

struct LiveCatyBlocForeign : DirectorySingleton<LiveCatyBloc, &ServiceDirectory::liveCatyBloc>
{
    Q_GADGET
    QML_FOREIGN(LiveCatyBloc)
    QML_NAMED_ELEMENT(LiveCatyBloc)
    QML_SINGLETON
};

struct ChannelsBlocForeign : DirectorySingleton<ChannelsBloc, &ServiceDirectory::channelsBloc>
{
    Q_GADGET
    QML_FOREIGN(ChannelsBloc)
    QML_NAMED_ELEMENT(ChannelsBloc)
    QML_SINGLETON
};

struct MovieCatyBlocForeign : DirectorySingleton<MovieCatyBloc, &ServiceDirectory::movieCatyBloc>
{
    Q_GADGET
    QML_FOREIGN(MovieCatyBloc)
    QML_NAMED_ELEMENT(MovieCatyBloc)
    QML_SINGLETON
};

struct SeriesCatyBlocForeign : DirectorySingleton<SeriesCatyBloc, &ServiceDirectory::seriesCatyBloc>
{
    Q_GADGET
    QML_FOREIGN(SeriesCatyBloc)
    QML_NAMED_ELEMENT(SeriesCatyBloc)
    QML_SINGLETON
};

struct VideoCubitForeign : DirectorySingleton<VideoCubit, &ServiceDirectory::videoCubit>
{
    Q_GADGET
    QML_FOREIGN(VideoCubit)
    QML_NAMED_ELEMENT(VideoCubit)
    QML_SINGLETON
};

struct SettingsCubitForeign : DirectorySingleton<SettingsCubit, &ServiceDirectory::settingsCubit>
{
    Q_GADGET
    QML_FOREIGN(SettingsCubit)
    QML_NAMED_ELEMENT(SettingsCubit)
    QML_SINGLETON
};

struct WatchingCubitForeign : DirectorySingleton<WatchingCubit, &ServiceDirectory::watchingCubit>
{
    Q_GADGET
    QML_FOREIGN(WatchingCubit)
    QML_NAMED_ELEMENT(WatchingCubit)
    QML_SINGLETON
};

struct FavoritesCubitForeign : DirectorySingleton<FavoritesCubit, &ServiceDirectory::favoritesCubit>
{
    Q_GADGET
    QML_FOREIGN(FavoritesCubit)
    QML_NAMED_ELEMENT(FavoritesCubit)
    QML_SINGLETON
};

// The list models are reached through the holders only; the name types the
// screens' properties that hold one.
struct RecordListModelForeign
{
    Q_GADGET
    QML_FOREIGN(RecordListModel)
    QML_NAMED_ELEMENT(RecordListModel)
    QML_UNCREATABLE("reached through the holders")
};
struct ChannelListModelForeign
{
    Q_GADGET
    QML_FOREIGN(ChannelListModel)
    QML_NAMED_ELEMENT(ChannelListModel)
    QML_UNCREATABLE("reached through the channels' holder")
};

// A screen's own search over a holder's list.
struct SearchFilterForeign
{
    Q_GADGET
    QML_FOREIGN(SearchFilter)
    QML_NAMED_ELEMENT(SearchFilter)
};

// A record a list model hands over, as an opaque value.
struct RecordHandleForeign
{
    Q_GADGET
    QML_FOREIGN(RecordHandle)
    QML_VALUE_TYPE(record)
};

struct ToastForeign
{
    Q_GADGET
    QML_FOREIGN(Toast)
    QML_NAMED_ELEMENT(Toast)
    QML_SINGLETON
public:
    static Toast *create(QQmlEngine *, QJSEngine *) { return handToQml(*Toast::instance()); }
};

// Stateless services: each engine makes its own.
struct UrlOpenerForeign
{
    Q_GADGET
    QML_FOREIGN(UrlOpener)
    QML_NAMED_ELEMENT(UrlOpener)
    QML_SINGLETON
};

struct BannerPicturesForeign
{
    Q_GADGET
    QML_FOREIGN(BannerPictures)
    QML_NAMED_ELEMENT(BannerPictures)
    QML_SINGLETON
};

struct FixedAddressesForeign
{
    Q_GADGET
    QML_FOREIGN(FixedAddressesQml)
    QML_NAMED_ELEMENT(FixedAddresses)
    QML_SINGLETON
};

struct HelpersForeign
{
    Q_GADGET
    QML_FOREIGN(HelpersQml)
    QML_NAMED_ELEMENT(Helpers)
    QML_SINGLETON
};

struct DebugLogForeign
{
    Q_GADGET
    QML_FOREIGN(DebugLogQml)
    QML_NAMED_ELEMENT(DebugLog)
    QML_SINGLETON
};

struct MediaPlayerForeign
{
    Q_GADGET
    QML_FOREIGN(MediaPlayer)
    QML_NAMED_ELEMENT(MediaPlayer)
    QML_UNCREATABLE("Players are created by the screens that own them")
};

struct VideoItemForeign
{
    Q_GADGET
    QML_FOREIGN(VideoItem)
    QML_NAMED_ELEMENT(VideoItem)
};

struct StorageProviderForeign
{
    Q_GADGET
    QML_FOREIGN(StorageProvider)
    QML_NAMED_ELEMENT(StorageProvider)
};

struct FreeChannelListModelForeign
{
    Q_GADGET
    QML_FOREIGN(FreeChannelListModel)
    QML_NAMED_ELEMENT(FreeChannelListModel)
    QML_UNCREATABLE("Made by its StorageProvider")
};

struct FormattingProviderForeign
{
    Q_GADGET
    QML_FOREIGN(FormattingProvider)
    QML_NAMED_ELEMENT(FormattingProvider)
};

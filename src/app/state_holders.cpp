/*
 * Hands out the application's state holders, making each one only when it is first asked for. An
 * accessor passes its own pointer member and the constructor arguments to lookUp, which fills an
 * empty slot and otherwise returns what is there.
 */
#include "app/state_holders.h"

#include "app/my_app.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "logic/blocs/categories/channels/channels_bloc.h"
#include "logic/blocs/categories/live_caty/live_caty_bloc.h"
#include "logic/blocs/categories/movie_caty/movie_caty_bloc.h"
#include "logic/blocs/categories/series_caty/series_caty_bloc.h"
#include "logic/cubits/favorites/favorites_cubit.h"
#include "logic/cubits/settings/settings_cubit.h"
#include "logic/cubits/video/video_cubit.h"
#include "logic/cubits/watch/watching_cubit.h"

namespace {

// The holder in slot, made with arguments at the first call.
template <class Holder, class... Arguments> Holder &lookUp(Holder *&slot, Arguments &&...arguments)
{
    // The arguments are evaluated at every call, so MyApp's getters run even when the slot is
    // filled; only the construction is skipped.
    if (!slot)
        slot = new Holder(std::forward<Arguments>(arguments)...);
    return *slot;
}

} // namespace

// Keeps a reference, so app must outlive the registry; its services are first asked for at a
// look-up.
StateHolders::StateHolders(const MyApp &app, QObject *parent) : QObject(parent), m_app(app) {}

// The holders go in QObject's destructor, after the ServiceDirectory part, so their destructors
// must not look anything up here.
StateHolders::~StateHolders() = default;

// The directory of the process is this registry: the app layer makes no other.
StateHolders &StateHolders::instance()
{
    // The cast is unchecked: a current directory of another type would be undefined behaviour.
    return static_cast<StateHolders &>(ServiceDirectory::current());
}

AuthBloc &StateHolders::authBloc()
{
    return lookUp(m_authBloc, m_app.authApi(), this);
}

LiveCatyBloc &StateHolders::liveCatyBloc()
{
    return lookUp(m_liveCatyBloc, m_app.ipTvApi(), this);
}

ChannelsBloc &StateHolders::channelsBloc()
{
    return lookUp(m_channelsBloc, m_app.ipTvApi(), this);
}

MovieCatyBloc &StateHolders::movieCatyBloc()
{
    return lookUp(m_movieCatyBloc, m_app.ipTvApi(), this);
}

SeriesCatyBloc &StateHolders::seriesCatyBloc()
{
    return lookUp(m_seriesCatyBloc, m_app.ipTvApi(), this);
}

VideoCubit &StateHolders::videoCubit()
{
    return lookUp(m_videoCubit, this);
}

SettingsCubit &StateHolders::settingsCubit()
{
    return lookUp(m_settingsCubit, this);
}

WatchingCubit &StateHolders::watchingCubit()
{
    return lookUp(m_watchingCubit, m_app.watchingLocale(), this);
}

FavoritesCubit &StateHolders::favoritesCubit()
{
    return lookUp(m_favoritesCubit, m_app.favoriteLocale(), this);
}

PlatformServices &StateHolders::platformServices()
{
    return m_app.platformServices();
}

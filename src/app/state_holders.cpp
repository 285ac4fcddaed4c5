#include "app/state_holders.h"

#include "app/my_app.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "logic/blocs/categories/channels/channels_bloc.h"
#include "logic/blocs/categories/live_caty/live_caty_bloc.h"
#include "logic/blocs/categories/movie_caty/movie_caty_bloc.h"
#include "logic/blocs/categories/series_caty/series_caty_bloc.h"
#include "logic/cubits/settings/settings_cubit.h"
#include "logic/cubits/video/video_cubit.h"

#include <QJSEngine>

namespace {

StateHolders *current = nullptr;

} // namespace

StateHolders::StateHolders(const MyApp &app, QObject *parent) : QObject(parent), m_app(app)
{
    Q_ASSERT(!current);
    current = this;
}

StateHolders::~StateHolders()
{
    current = nullptr;
}

StateHolders &StateHolders::instance()
{
    Q_ASSERT(current);
    return *current;
}

void StateHolders::keepOwnership(QObject &holder)
{
    QJSEngine::setObjectOwnership(&holder, QJSEngine::CppOwnership);
}

AuthBloc &StateHolders::authBloc()
{
    if (!m_authBloc)
        m_authBloc = new AuthBloc(m_app.authApi(), this);
    return *m_authBloc;
}

LiveCatyBloc &StateHolders::liveCatyBloc()
{
    if (!m_liveCatyBloc)
        m_liveCatyBloc = new LiveCatyBloc(m_app.ipTvApi(), this);
    return *m_liveCatyBloc;
}

ChannelsBloc &StateHolders::channelsBloc()
{
    if (!m_channelsBloc)
        m_channelsBloc = new ChannelsBloc(m_app.ipTvApi(), this);
    return *m_channelsBloc;
}

MovieCatyBloc &StateHolders::movieCatyBloc()
{
    if (!m_movieCatyBloc)
        m_movieCatyBloc = new MovieCatyBloc(m_app.ipTvApi(), this);
    return *m_movieCatyBloc;
}

SeriesCatyBloc &StateHolders::seriesCatyBloc()
{
    if (!m_seriesCatyBloc)
        m_seriesCatyBloc = new SeriesCatyBloc(m_app.ipTvApi(), this);
    return *m_seriesCatyBloc;
}

VideoCubit &StateHolders::videoCubit()
{
    if (!m_videoCubit)
        m_videoCubit = new VideoCubit(this);
    return *m_videoCubit;
}

SettingsCubit &StateHolders::settingsCubit()
{
    if (!m_settingsCubit)
        m_settingsCubit = new SettingsCubit(this);
    return *m_settingsCubit;
}

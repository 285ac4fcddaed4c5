#pragma once

#include "presentation/service_directory.h"

#include <QObject>

class MyApp;

// The application-wide state holders and MyApp's platform services. Each
// holder is created at its first look-up from the services of MyApp, as a
// child of this registry, and kept until the registry goes. Every look-up
// finds that one instance, in C++ as in QML.
class StateHolders : public QObject, public ServiceDirectory
{
    Q_OBJECT

public:
    explicit StateHolders(const MyApp &app, QObject *parent = nullptr);
    ~StateHolders() override;

    // The registry of the running application; it must exist.
    [[nodiscard]] static StateHolders &instance();

    AuthBloc &authBloc() override;
    LiveCatyBloc &liveCatyBloc() override;
    ChannelsBloc &channelsBloc() override;
    MovieCatyBloc &movieCatyBloc() override;
    SeriesCatyBloc &seriesCatyBloc() override;
    VideoCubit &videoCubit() override;
    SettingsCubit &settingsCubit() override;
    WatchingCubit &watchingCubit() override;
    FavoritesCubit &favoritesCubit() override;
    PlatformServices &platformServices() override;

private:
    const MyApp &m_app;
    AuthBloc *m_authBloc = nullptr;
    LiveCatyBloc *m_liveCatyBloc = nullptr;
    ChannelsBloc *m_channelsBloc = nullptr;
    MovieCatyBloc *m_movieCatyBloc = nullptr;
    SeriesCatyBloc *m_seriesCatyBloc = nullptr;
    VideoCubit *m_videoCubit = nullptr;
    SettingsCubit *m_settingsCubit = nullptr;
    WatchingCubit *m_watchingCubit = nullptr;
    FavoritesCubit *m_favoritesCubit = nullptr;
};

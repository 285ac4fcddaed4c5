#pragma once

class AuthBloc;
class ChannelsBloc;
class FavoritesCubit;
class LiveCatyBloc;
class MovieCatyBloc;
class PlatformServices;
class SeriesCatyBloc;
class SettingsCubit;
class VideoCubit;
class WatchingCubit;

// The application-wide state holders and desktop services, where QML and the
// objects it creates find them: QML by the singletons' names, the screens'
// logic when QML makes it. The app layer makes the process's one directory
// before any engine loads QML; logic made in C++ is handed what it uses.
class ServiceDirectory
{
public:
    ServiceDirectory(const ServiceDirectory &) = delete;
    ServiceDirectory &operator=(const ServiceDirectory &) = delete;

    // The directory of the running application; it must exist.
    [[nodiscard]] static ServiceDirectory &current();

    virtual AuthBloc &authBloc() = 0;
    virtual LiveCatyBloc &liveCatyBloc() = 0;
    virtual ChannelsBloc &channelsBloc() = 0;
    virtual MovieCatyBloc &movieCatyBloc() = 0;
    virtual SeriesCatyBloc &seriesCatyBloc() = 0;
    virtual VideoCubit &videoCubit() = 0;
    virtual SettingsCubit &settingsCubit() = 0;
    virtual WatchingCubit &watchingCubit() = 0;
    virtual FavoritesCubit &favoritesCubit() = 0;
    virtual PlatformServices &platformServices() = 0;

protected:
    ServiceDirectory();
    virtual ~ServiceDirectory();
};

#pragma once

class AuthBloc;
class ChannelsBloc;
class FavoritesCubit;
class LiveCatyBloc;
class MovieCatyBloc;
class SeriesCatyBloc;
class SettingsCubit;
class VideoCubit;
class WatchingCubit;

// The application-wide state holders as QML finds them by name. The app
// layer makes the process's one directory before any engine loads QML;
// screen logic is handed the holders it uses, it never looks them up here.
class HolderDirectory
{
public:
    HolderDirectory(const HolderDirectory &) = delete;
    HolderDirectory &operator=(const HolderDirectory &) = delete;

    // The directory of the running application; it must exist.
    [[nodiscard]] static HolderDirectory &current();

    virtual AuthBloc &authBloc() = 0;
    virtual LiveCatyBloc &liveCatyBloc() = 0;
    virtual ChannelsBloc &channelsBloc() = 0;
    virtual MovieCatyBloc &movieCatyBloc() = 0;
    virtual SeriesCatyBloc &seriesCatyBloc() = 0;
    virtual VideoCubit &videoCubit() = 0;
    virtual SettingsCubit &settingsCubit() = 0;
    virtual WatchingCubit &watchingCubit() = 0;
    virtual FavoritesCubit &favoritesCubit() = 0;

protected:
    HolderDirectory();
    virtual ~HolderDirectory();
};

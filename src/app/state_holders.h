#pragma once

#include <QObject>

class AuthBloc;
class ChannelsBloc;
class FavoritesCubit;
class LiveCatyBloc;
class MovieCatyBloc;
class MyApp;
class SeriesCatyBloc;
class SettingsCubit;
class VideoCubit;
class WatchingCubit;

// The application-wide state holders. Each is created at its first look-up
// from the services of MyApp, as a child of this registry, and kept until
// the registry goes. Every look-up finds that one instance, in C++ as in QML.
class StateHolders : public QObject
{
    Q_OBJECT

public:
    explicit StateHolders(const MyApp &app, QObject *parent = nullptr);
    ~StateHolders() override;

    // The registry of the running application; it must exist.
    [[nodiscard]] static StateHolders &instance();

    AuthBloc &authBloc();
    LiveCatyBloc &liveCatyBloc();
    ChannelsBloc &channelsBloc();
    MovieCatyBloc &movieCatyBloc();
    SeriesCatyBloc &seriesCatyBloc();
    VideoCubit &videoCubit();
    SettingsCubit &settingsCubit();
    WatchingCubit &watchingCubit();
    FavoritesCubit &favoritesCubit();

    // Hands a holder to QML: the engine must not delete what the registry owns.
    template <class Holder> static Holder *publish(Holder &holder)
    {
        keepOwnership(holder);
        return &holder;
    }

private:
    static void keepOwnership(QObject &holder);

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

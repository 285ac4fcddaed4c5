/*
 * Checks that a MyApp makes its state holders at first look-up, that QML and C++ see the same
 * objects, and that a record kept by QML is saved again with its text unchanged. The storage is
 * opened once, in a temporary folder, before the tests run. Each test then builds its own MyApp
 * and reaches the holders through stateHolders(), while the QML side reaches them through an
 * engine that prepareEngine() has set up. The last test fills the storage before it builds the
 * app, because the cubit loads its lists from there.
 */
#include "app/my_app.h"
#include "app/state_holders.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "logic/blocs/categories/channels/channels_bloc.h"
#include "logic/blocs/categories/live_caty/live_caty_bloc.h"
#include "logic/blocs/categories/movie_caty/movie_caty_bloc.h"
#include "logic/blocs/categories/series_caty/series_caty_bloc.h"
#include "logic/cubits/favorites/favorites_cubit.h"
#include "logic/cubits/settings/settings_cubit.h"
#include "logic/cubits/video/video_cubit.h"
#include "repository/locale/favorites.h"
#include "repository/locale/key_value_store.h"
#include "repository/locale/locale.h"
#include "repository/locale/storage.h"
#include "repository/models/record_lists.h"
#include "repository/models/user.h"
#include "support/data_folder.h"
#include "support/raw_records.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <nlohmann/json.hpp>

// A statically linked QML plugin has to be named in the program, or "import Lumaro" may not find
// its types.
Q_IMPORT_QML_PLUGIN(LumaroPlugin)

class TestStateHolderRegistry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void createdAtFirstLookUpOnly();
    void qmlFindsTheSameInstances();
    void qmlHandsRecordsBackUnchanged();

private:
    // Built with the test object, so it exists before initTestCase() opens the storage and lasts
    // until the tests have run.
    TemporaryDataFolder m_folder;
};

void TestStateHolderRegistry::initTestCase()
{
    // Opening is a coroutine; waiting here means that no test starts on storage that is still
    // being opened.
    QCoro::waitFor(openStorage());
}

void TestStateHolderRegistry::createdAtFirstLookUpOnly()
{
    MyApp app;
    StateHolders &holders = app.stateHolders();
    // Holders are QObject children of the registry, so an empty list shows that building the app
    // made none.
    QVERIFY(holders.findChildren<StateHolderBase *>().isEmpty());

    AuthBloc &auth = holders.authBloc();
    // Comparing the whole list checks two things: the look-up returned the child it made, and it
    // made no other holder along the way.
    QCOMPARE(holders.findChildren<StateHolderBase *>(), QList<StateHolderBase *>{&auth});
    QCOMPARE(&holders.authBloc(), &auth);
    QCOMPARE(auth.kind(), AuthBloc::Initial);

    QCOMPARE(holders.liveCatyBloc().kind(), CatyBloc::Initial);
    QCOMPARE(holders.movieCatyBloc().kind(), CatyBloc::Initial);
    QCOMPARE(holders.seriesCatyBloc().kind(), CatyBloc::Initial);
    QCOMPARE(holders.channelsBloc().kind(), ChannelsBloc::Loading);
    QVERIFY(!holders.videoCubit().fullStream());
    holders.settingsCubit();
    // Auth, three categories, channels, video and settings make seven; the second authBloc() call
    // added none.
    QCOMPARE(holders.findChildren<StateHolderBase *>().size(), 7);
    QCOMPARE(&holders.channelsBloc(), holders.findChild<ChannelsBloc *>());
}

void TestStateHolderRegistry::qmlFindsTheSameInstances()
{
    MyApp app;
    StateHolders &holders = app.stateHolders();
    {
        // The inner scope destroys the QML object, the component and the engine, in that order,
        // before the holders are counted again.
        QQmlEngine engine;
        app.prepareEngine(engine);
        // A binding that fails at run time does not make create() fail; it only shows up as a
        // warning, so warnings are collected and checked at the end.
        QSignalSpy warnings(&engine, &QQmlEngine::warnings);
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport Lumaro\nQtObject {\n"
                          "    property var auth: AuthBloc\n"
                          "    property var live: LiveCatyBloc\n"
                          "    property int authKind: AuthBloc.kind\n"
                          "    property var video: VideoCubit\n"
                          "}\n",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("auth").value<QObject *>(), &holders.authBloc());
        QCOMPARE(object->property("live").value<QObject *>(), &holders.liveCatyBloc());
        QCOMPARE(object->property("video").value<QObject *>(), &holders.videoCubit());
        QCOMPARE(object->property("authKind").toInt(), int(AuthBloc::Initial));
        // ChannelsBloc is not named in the QML text, so importing the module must not have created
        // it.
        QVERIFY(!holders.findChild<ChannelsBloc *>());
        QVERIFY(warnings.isEmpty());
    }
    // The engine is gone; the holders it used are not.
    QCOMPARE(holders.findChildren<StateHolderBase *>().size(), 3);
    QCOMPARE(holders.authBloc().kind(), AuthBloc::Initial);
}

void TestStateHolderRegistry::qmlHandsRecordsBackUnchanged()
{
    const nlohmann::json account{{"user_info", {{"username", "bea"}, {"password", "pw"}}},
                                 {"server_info", {{"url", "host.test"}}}};
    // The user is saved before the favourites, which are read back below under a key that starts
    // with the user name: "bea-fav-lives".
    QVERIFY(QCoro::waitFor(
        LocaleApi().saveUser(UserModel::fromJsonText(account.dump(), "http://host.test"))));
    const std::string stored = liveChannelText("1", "One", "5");
    QVERIFY(QCoro::waitFor(
        FavoriteLocale().saveFavoriteLives(readChannelLiveList("[" + stored + "]"))));
    // Reads the container directly, so the comparisons see the exact text that was saved and not a
    // list parsed and written again. The entry must exist, as the result is dereferenced
    // unchecked.
    const auto storedText = [] {
        return QString::fromStdString(favoritesLocale().read("bea-fav-lives")->get<std::string>());
    };

    MyApp app;
    FavoritesCubit &favorites = app.stateHolders().favoritesCubit();
    // Loads the saved favourite before QML looks, so that the count starts at 1 and record(0)
    // exists.
    QCoro::waitFor(favorites.initialData());
    QSignalSpy emitted(&favorites, &StateHolderBase::stateChanged);
    QQmlEngine engine;
    app.prepareEngine(engine);
    QSignalSpy warnings(&engine, &QQmlEngine::warnings);
    QQmlComponent component(&engine);
    // The property "held" keeps the record after it has left the list. The second argument of
    // addLive() tells removal (false) from adding (true), and the "favourites" binding follows the
    // count.
    component.setData("import QtQml\nimport Lumaro\nQtObject {\n"
                      "    property var held\n"
                      "    property int favourites: FavoritesCubit.lives.count\n"
                      "    property int moviesSection: ChannelsBloc.Movies\n"
                      "    function takeFirst() {\n"
                      "        held = FavoritesCubit.lives.record(0)\n"
                      "        FavoritesCubit.addLive(held, false)\n"
                      "    }\n"
                      "    function putBack() { FavoritesCubit.addLive(held, true) }\n"
                      "    function heldGuideId() { return held.value('epg_channel_id') }\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("favourites").toInt(), 1);
    QCOMPARE(object->property("moviesSection").toInt(), int(ChannelsBloc::Movies));

    QVERIFY(QMetaObject::invokeMethod(object.get(), "takeFirst"));
    // wait() counts only signals that arrive after it is called, so this relies on addLive()
    // announcing its change later, from the event loop.
    QVERIFY(emitted.wait());
    QCOMPARE(object->property("favourites").toInt(), 0);
    QCOMPARE(storedText(), "[]");

    // The record QML kept goes back as the provider sent it.
    QVERIFY(QMetaObject::invokeMethod(object.get(), "putBack"));
    QVERIFY(emitted.wait());
    QCOMPARE(storedText(), QString::fromStdString("[" + stored + "]"));
    // A QML function without type annotations returns a QVariant, and invokeMethod() needs exactly
    // that type for the result.
    QVariant guideId;
    QVERIFY(
        QMetaObject::invokeMethod(object.get(), "heldGuideId", Q_RETURN_ARG(QVariant, guideId)));
    QCOMPARE(guideId.toString(), rawGuideId);
    QVERIFY(warnings.isEmpty());
}

QTEST_MAIN(TestStateHolderRegistry)
#include "test_state_holder_registry.moc"

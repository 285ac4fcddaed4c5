#include "app/my_app.h"
#include "app/state_holders.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "logic/blocs/categories/channels/channels_bloc.h"
#include "logic/blocs/categories/live_caty/live_caty_bloc.h"
#include "logic/blocs/categories/movie_caty/movie_caty_bloc.h"
#include "logic/blocs/categories/series_caty/series_caty_bloc.h"
#include "logic/cubits/settings/settings_cubit.h"
#include "logic/cubits/video/video_cubit.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(LumaroPlugin)

class TestStateHolderRegistry : public QObject
{
    Q_OBJECT

private slots:
    void createdAtFirstLookUpOnly();
    void qmlFindsTheSameInstances();
};

void TestStateHolderRegistry::createdAtFirstLookUpOnly()
{
    MyApp app;
    StateHolders &holders = app.stateHolders();
    QVERIFY(holders.findChildren<StateHolderBase *>().isEmpty());

    AuthBloc &auth = holders.authBloc();
    QCOMPARE(holders.findChildren<StateHolderBase *>(), QList<StateHolderBase *>{&auth});
    QCOMPARE(&holders.authBloc(), &auth);
    QCOMPARE(auth.kind(), QStringLiteral("AuthInitial"));

    QCOMPARE(holders.liveCatyBloc().kind(), QStringLiteral("LiveCatyInitial"));
    QCOMPARE(holders.movieCatyBloc().kind(), QStringLiteral("MovieCatyInitial"));
    QCOMPARE(holders.seriesCatyBloc().kind(), QStringLiteral("SeriesCatyInitial"));
    QCOMPARE(holders.channelsBloc().kind(), QStringLiteral("ChannelsLoading"));
    QVERIFY(!holders.videoCubit().fullStream());
    holders.settingsCubit();
    QCOMPARE(holders.findChildren<StateHolderBase *>().size(), 7);
    QCOMPARE(&holders.channelsBloc(), holders.findChild<ChannelsBloc *>());
}

void TestStateHolderRegistry::qmlFindsTheSameInstances()
{
    MyApp app;
    StateHolders &holders = app.stateHolders();
    {
        QQmlEngine engine;
        app.prepareEngine(engine);
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport Lumaro\nQtObject {\n"
                          "    property var auth: AuthBloc\n"
                          "    property var live: LiveCatyBloc\n"
                          "    property string authKind: AuthBloc.kind\n"
                          "    property var video: VideoCubit\n"
                          "}\n",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("auth").value<QObject *>(), &holders.authBloc());
        QCOMPARE(object->property("live").value<QObject *>(), &holders.liveCatyBloc());
        QCOMPARE(object->property("video").value<QObject *>(), &holders.videoCubit());
        QCOMPARE(object->property("authKind").toString(), QStringLiteral("AuthInitial"));
        QVERIFY(!holders.findChild<ChannelsBloc *>());
    }
    // The engine is gone; the holders it used are not.
    QCOMPARE(holders.findChildren<StateHolderBase *>().size(), 3);
    QCOMPARE(holders.authBloc().kind(), QStringLiteral("AuthInitial"));
}

QTEST_MAIN(TestStateHolderRegistry)
#include "test_state_holder_registry.moc"

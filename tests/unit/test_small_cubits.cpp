#include "logic/cubits/settings/settings_cubit.h"
#include "logic/cubits/video/video_cubit.h"
#include "platform/method_channel.h"
#include "support/log_capture.h"

#include <QSignalSpy>
#include <QTest>

class TestSmallCubits : public QObject
{
    Q_OBJECT

private slots:
    void videoCubitTellsEveryCall();
    void settingsCodeWithoutHandler();
    void settingsCodeReply_data();
    void settingsCodeReply();
};

void TestSmallCubits::videoCubitTellsEveryCall()
{
    VideoCubit cubit(nullptr);
    QVERIFY(!cubit.fullStream());
    QSignalSpy changes(&cubit, &VideoCubit::stateChanged);
    const auto first = cubit.state();
    cubit.changeUrlVideo(true);
    const auto second = cubit.state();
    cubit.changeUrlVideo(true);
    QCOMPARE(changes.count(), 2);
    QVERIFY(cubit.fullStream());
    QVERIFY(first != second && second != cubit.state());
    cubit.changeUrlVideo(false);
    QVERIFY(!cubit.fullStream());
}

void TestSmallCubits::settingsCodeWithoutHandler()
{
    LogCapture log;
    SettingsCubit cubit(nullptr);
    QSignalSpy changes(&cubit, &SettingsCubit::stateChanged);
    QCoro::waitFor(cubit.getSettingsCode());
    QCOMPARE(log.lines().size(), 1);
    QVERIFY(log.lines().first().startsWith(QStringLiteral("Error: ")));
    QVERIFY(log.lines().first().size() > 7);
    QCOMPARE(changes.count(), 0);
}

void TestSmallCubits::settingsCodeReply_data()
{
    QTest::addColumn<QVariant>("reply");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("emissions");

    QTest::newRow("text") << QVariant(QStringLiteral("abc 1")) << "DATA: abc 1" << 1;
    QTest::newRow("empty text") << QVariant(QString()) << "DATA: " << 1;
    QTest::newRow("number") << QVariant(7) << "Error: " << 0;
    QTest::newRow("nothing") << QVariant() << "Error: " << 0;
}

void TestSmallCubits::settingsCodeReply()
{
    QFETCH(QVariant, reply);
    QFETCH(QString, line);
    QFETCH(int, emissions);
    MethodChannel::setHandler(QStringLiteral("main_activity_channel"), QStringLiteral("getData"),
                              [reply](const QVariant &) { return reply; });
    LogCapture log;
    SettingsCubit cubit(nullptr);
    QSignalSpy changes(&cubit, &SettingsCubit::stateChanged);
    cubit.requestSettingsCode();
    QTRY_COMPARE(log.lines().size(), 1);
    QVERIFY(log.lines().first().startsWith(line));
    QCOMPARE(changes.count(), emissions);
    MethodChannel::setHandler(QStringLiteral("main_activity_channel"), QStringLiteral("getData"),
                              {});
}

QTEST_GUILESS_MAIN(TestSmallCubits)
#include "test_small_cubits.moc"

#include "platform/method_channel.h"

#include <QTest>
#include <qcoro/qcorotask.h>

#include <optional>

namespace {

const QString kChannel = QStringLiteral("main_activity_channel");

// The answer, or the error's text. (QCoro::waitFor never returns from a task that throws.)
QCoro::Task<QString> answerOf(QCoro::Task<QVariant> asking)
{
    try {
        const QVariant answer = co_await asking;
        co_return answer.toString();
    } catch (const MethodChannelError &error) {
        co_return QStringLiteral("error: ") + QString::fromUtf8(error.what());
    }
}

} // namespace

class TestMethodChannel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void answersOnALaterTurn();
    void callOutlivesItsChannel();
};

void TestMethodChannel::init()
{
    MethodChannel::setHandler(kChannel, QStringLiteral("getData"), [](const QVariant &arguments) {
        return "data " + arguments.toString();
    });
}

void TestMethodChannel::cleanup()
{
    MethodChannel::setHandler(kChannel, QStringLiteral("getData"), {});
}

void TestMethodChannel::answersOnALaterTurn()
{
    const MethodChannel channel(kChannel);
    QCoro::Task<QVariant> asking = channel.invokeMethod(QStringLiteral("getData"), 7);
    QVERIFY(!asking.isReady());
    QCOMPARE(QCoro::waitFor(answerOf(std::move(asking))), QStringLiteral("data 7"));
    QCOMPARE(QCoro::waitFor(answerOf(channel.invokeMethod(QStringLiteral("other")))),
             QStringLiteral("error: no handler for method other on channel main_activity_channel"));
}

// The call is answered on a later turn, when the channel it was made on may
// be gone: here its place is taken by another channel before the answer.
void TestMethodChannel::callOutlivesItsChannel()
{
    std::optional<MethodChannel> channel(std::in_place, kChannel);
    QCoro::Task<QVariant> asking = channel->invokeMethod(QStringLiteral("getData"), 1);
    channel.emplace(QStringLiteral("another_channel"));
    QCOMPARE(QCoro::waitFor(answerOf(std::move(asking))), QStringLiteral("data 1"));

    // Made on a temporary.
    QCoro::Task<QVariant> onTemporary =
        MethodChannel(kChannel).invokeMethod(QStringLiteral("getData"), 2);
    QCOMPARE(QCoro::waitFor(answerOf(std::move(onTemporary))), QStringLiteral("data 2"));
}

QTEST_GUILESS_MAIN(TestMethodChannel)
#include "test_method_channel.moc"

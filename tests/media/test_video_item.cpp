#include "platform/media_player.h"
#include "platform/video_item.h"
#include "support/demo_provider.h"
#include "support/demuxer_state.h"
#include "support/player_opening.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <qcoro/qcorotask.h>

#include <QtQml/qqmlextensionplugin.h>

#include <atomic>
#include <clocale>

Q_IMPORT_QML_PLUGIN(LumaroPlugin)

namespace {

const MediaPlayerOptions kPictureOnly{.ytdl = false, .audio = false};

bool isBlack(QRgb pixel)
{
    return qRed(pixel) < 16 && qGreen(pixel) < 16 && qBlue(pixel) < 16;
}

// How long a detach keeps the GUI thread from its events: the call itself,
// and the longest synchronisation with the render thread after it (the GUI
// thread waits through each; a renderer that goes, goes in one). Logged, not
// asserted: a figure for the reader, not a timed pass mark.
class UiBlockMeter
{
public:
    explicit UiBlockMeter(QQuickWindow &window)
    {
        QObject::connect(
            &window, &QQuickWindow::beforeSynchronizing, &m_context,
            [this] { m_syncStart = m_clock.nsecsElapsed(); }, Qt::DirectConnection);
        QObject::connect(
            &window, &QQuickWindow::afterSynchronizing, &m_context,
            [this] {
                const qint64 took = m_clock.nsecsElapsed() - m_syncStart;
                qint64 longest = m_longestSync.load();
                while (took > longest && !m_longestSync.compare_exchange_weak(longest, took)) {
                }
            },
            Qt::DirectConnection);
        m_clock.start();
    }

    template <typename Detach> void detach(Detach &&detach)
    {
        const qint64 start = m_clock.nsecsElapsed();
        detach();
        m_call = m_clock.nsecsElapsed() - start;
        m_longestSync = 0;
    }

    ~UiBlockMeter()
    {
        qInfo("detach blocked the UI thread: call %.1f ms, longest synchronisation after %.1f ms",
              static_cast<double>(m_call) / 1e6, static_cast<double>(m_longestSync.load()) / 1e6);
    }

private:
    QObject m_context;
    QElapsedTimer m_clock;
    qint64 m_syncStart = 0;
    qint64 m_call = 0;
    std::atomic<qint64> m_longestSync = 0;
};

} // namespace

// Runs under Xvfb: the picture is drawn through OpenGL by libmpv.
class TestVideoItem : public QObject
{
    Q_OBJECT

private:
    QString movieAddress(const QString &id) const;
    QImage frame();
    VideoItem *makeItem();
    DemoProvider m_provider;
    QQmlEngine m_engine;
    QQuickWindow m_window;
    VideoItem *m_video = nullptr;

private slots:
    void initTestCase();

    void showsPlayerInitialisedBeforeAnyView();
    void survivesPlayerReplacedAndReleased();
    void itemGoesWhileShowing();
    void showsStreamReadToEnd_data();
    void showsStreamReadToEnd();
    void showsPlayerMovedToAnotherWindow();
};

QString TestVideoItem::movieAddress(const QString &id) const
{
    return m_provider.baseUrl() + "/movie/" + m_provider.username() + '/' + m_provider.password() +
           '/' + id + ".mp4";
}

QImage TestVideoItem::frame()
{
    return m_window.grabWindow();
}

// Made the way screens make it: from QML, in the application's module.
VideoItem *TestVideoItem::makeItem()
{
    QQmlComponent component(&m_engine);
    component.setData("import Lumaro\nVideoItem { width: 400; height: 400 }", QUrl());
    auto *video = qobject_cast<VideoItem *>(component.create());
    if (!video)
        qWarning() << component.errorString();
    video->setParent(m_window.contentItem());
    video->setParentItem(m_window.contentItem());
    return video;
}

void TestVideoItem::initTestCase()
{
    m_window.resize(400, 400);
    m_window.setColor(Qt::white);
    m_video = makeItem();
    QVERIFY(m_video);
}

void TestVideoItem::showsPlayerInitialisedBeforeAnyView()
{
    // The file loads with no render context anywhere; the picture appears
    // once the item draws the player.
    MediaPlayer player(movieAddress("1001"), kPictureOnly);
    QVERIFY(QCoro::waitFor(opened(player)));
    player.play();

    m_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    m_video->setPlayer(&player);

    // A 16:9 picture fits the square item with black bands above and below.
    QTRY_VERIFY_WITH_TIMEOUT(!isBlack(frame().pixel(200, 200)), 10000);
    const QImage shown = frame();
    QVERIFY(isBlack(shown.pixel(200, 20)));
    QVERIFY(isBlack(shown.pixel(200, 380)));

    // Taken off the item, the player plays on without a picture; put back, it shows again.
    {
        UiBlockMeter meter(m_window);
        meter.detach([this] { m_video->setPlayer(nullptr); });
        QTRY_VERIFY(isBlack(frame().pixel(200, 200)));
    }
    const qint64 detachedAt = player.positionUs();
    QTRY_VERIFY_WITH_TIMEOUT(player.positionUs() >= detachedAt + 1'000'000, 5000);
    QVERIFY(player.playing());
    m_video->setPlayer(&player);
    QTRY_VERIFY_WITH_TIMEOUT(!isBlack(frame().pixel(200, 200)), 10000);

    QCoro::waitFor(player.release());
    QTRY_VERIFY(isBlack(frame().pixel(200, 200)));
    m_video->setPlayer(nullptr);
}

void TestVideoItem::survivesPlayerReplacedAndReleased()
{
    auto *first = new MediaPlayer(movieAddress("1002"), kPictureOnly);
    m_video->setPlayer(first);
    QVERIFY(QCoro::waitFor(opened(*first)));
    first->play();
    QTRY_VERIFY_WITH_TIMEOUT(!isBlack(frame().pixel(200, 200)), 10000);

    // Another channel: the old player goes while the item keeps drawing.
    auto *second = new MediaPlayer(movieAddress("1101"), kPictureOnly);
    m_video->setPlayer(second);
    QCoro::waitFor(first->release());
    delete first;
    QVERIFY(QCoro::waitFor(opened(*second)));
    second->play();
    QTRY_VERIFY_WITH_TIMEOUT(!isBlack(frame().pixel(200, 200)), 10000);

    // Moving and resizing keeps the same render context and picture.
    m_video->setSize(QSizeF(200, 200));
    QTRY_VERIFY_WITH_TIMEOUT(!isBlack(frame().pixel(100, 100)), 5000);

    // Deleted without release while shown: the item lets go of its core.
    delete second;
    QTRY_VERIFY(isBlack(frame().pixel(100, 100)));
}

void TestVideoItem::itemGoesWhileShowing()
{
    m_video->setSize(QSizeF(400, 400));
    MediaPlayer player(movieAddress("1001"), kPictureOnly);
    QVERIFY(QCoro::waitFor(opened(player)));
    player.play();
    VideoItem *screenItem = makeItem();
    QVERIFY(screenItem);
    screenItem->setPlayer(&player);
    QTRY_VERIFY_WITH_TIMEOUT(!isBlack(frame().pixel(200, 200)), 10000);

    // The screen goes with its item, the player plays on without a picture.
    {
        UiBlockMeter meter(m_window);
        meter.detach([screenItem] { delete screenItem; });
        QTRY_VERIFY(isBlack(frame().pixel(200, 200)));
    }
    const qint64 goneAt = player.positionUs();
    QTRY_VERIFY_WITH_TIMEOUT(player.positionUs() >= goneAt + 1'000'000, 5000);
    // Its output left the context before the context went: the picture
    // shows again in another item.
    m_video->setPlayer(&player);
    QTRY_VERIFY_WITH_TIMEOUT(!isBlack(frame().pixel(200, 200)), 10000);
    m_video->setPlayer(nullptr);
    QCoro::waitFor(player.release());
}

void TestVideoItem::showsStreamReadToEnd_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<bool>("playing");

    const QString live = m_provider.streamUrl(QString(), "101").toString();
    QTest::newRow("live, first view") << live << false << true;
    QTest::newRow("live, back into its view") << live << true << true;
    QTest::newRow("paused live, back into its view") << live << true << false;
    QTest::newRow("movie, back into its view") << movieAddress("1001") << true << true;
}

// A core whose output switches to the render context after its demuxer has
// read the whole stream still decodes and shows its picture.
void TestVideoItem::showsStreamReadToEnd()
{
    QFETCH(QString, address);
    QFETCH(bool, shownBefore);
    QFETCH(bool, playing);
    m_video->setSize(QSizeF(400, 400));
    m_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    MediaPlayer player(address, kPictureOnly);
    QVERIFY(QCoro::waitFor(opened(player)));
    player.play();
    if (shownBefore) {
        m_video->setPlayer(&player);
        QTRY_VERIFY_WITH_TIMEOUT(!isBlack(frame().pixel(200, 200)), 10000);
        m_video->setPlayer(nullptr);
        QTRY_VERIFY(isBlack(frame().pixel(200, 200)));
        // The detach's refresh can send the demuxer back to read the file
        // again: an end read before playback moved on may be the old one.
        const qint64 detachedAt = player.positionUs();
        QTRY_VERIFY_WITH_TIMEOUT(player.positionUs() >= detachedAt + 1'000'000, 5000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(readToEnd(player), 30000);
    if (!playing) {
        player.pause();
        QTRY_VERIFY(!player.playing());
    }

    m_video->setPlayer(&player);
    QTRY_VERIFY_WITH_TIMEOUT(!isBlack(frame().pixel(200, 200)), 10000);
    m_video->setPlayer(nullptr);
    QCoro::waitFor(player.release());
}

// Moved to another window while showing, the item leaves its renderer and
// render context to the old window's scene graph: the output leaves that
// context before the new window's renderer can make one for the core.
void TestVideoItem::showsPlayerMovedToAnotherWindow()
{
    m_video->setSize(QSizeF(400, 400));
    m_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    MediaPlayer player(movieAddress("1001"), kPictureOnly);
    QVERIFY(QCoro::waitFor(opened(player)));
    player.play();
    m_video->setPlayer(&player);
    QTRY_VERIFY_WITH_TIMEOUT(!isBlack(frame().pixel(200, 200)), 10000);

    // Black, so that only the picture is not.
    QQuickWindow other;
    other.resize(400, 400);
    other.setColor(Qt::black);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    m_video->setParentItem(other.contentItem());
    QTRY_VERIFY_WITH_TIMEOUT(!isBlack(other.grabWindow().pixel(200, 200)), 10000);
    QCOMPARE(frame().pixel(200, 200), qRgb(255, 255, 255));

    m_video->setParentItem(m_window.contentItem());
    m_video->setPlayer(nullptr);
    QCoro::waitFor(player.release());
}

int main(int argc, char *argv[])
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    TestVideoItem test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_video_item.moc"

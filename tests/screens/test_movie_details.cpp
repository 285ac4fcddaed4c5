/*
 * Drives the movie details screen, the player it opens and the trailer dialog in the application
 * window, mostly with remote keys and now and then with the mouse. The window is signed in once
 * and the details component is compiled once; a test then pushes the details of one catalogue
 * movie, waits for the focus to reach the play button and goes on from there. The tests share one
 * continue-watching history, so it is emptied before each of them, and a stored position has to be
 * written before the details are opened. The star fills and the two-line text layout are checked
 * directly, without a screen.
 */
#include "app/state_holders.h"
#include "helpers/helpers.h"
#include "logic/blocs/categories/channels/channels_bloc.h"
#include "logic/cubits/watch/watching_cubit.h"
#include "logic/models/record_list_model.h"
#include "platform/media_player.h"
#include "platform/platform_services.h"
#include "platform/wake_lock.h"
#include "presentation/screens/movie/movie_content_logic.h"
#include "presentation/screens/player/full_video_screen_logic.h"
#include "presentation/widgets/movie/collapsed_text.h"
#include "presentation/widgets/movie/star_rating.h"
#include "support/focus_walk.h"
#include "support/log_capture.h"
#include "support/signed_in_window.h"

#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// References the statically linked QML module, since the linker could otherwise drop it and its
// types would be missing when the screens load.
Q_IMPORT_QML_PLUGIN(LumaroPlugin)

using Fills = std::array<double, 5>;
// Test data columns are stored as QVariant, which needs a registered type. The alias is needed
// too: the comma in std::array<double, 5> would split the macro's argument in two.
Q_DECLARE_METATYPE(Fills)

// The movie details screen and the full-screen player under a remote, against
// the demo provider.
class TestMovieDetails : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stars_data();
    void stars();
    void moreLinkEndsTheSecondLine();

    void watchAndLeaveByKeys();
    void storedPositionResumesByKeys();
    void startOverByMouseAndFinishedPlaysAtOnce();
    void playerOverlayAndSeekByKeys();
    void answersWithoutPartsOpen_data();
    void answersWithoutPartsOpen();
    void longTextsShownCut();
    void everyStopSeenByKeys();
    void trailerFromDetailsByKeys();

private:
    [[nodiscard]] QQuickItem *screen() const { return m_app->currentScreen(); }
    // Gives nullptr both for an item that does not exist and for one that is hidden, so
    // !shown(name) accepts either.
    [[nodiscard]] QQuickItem *shown(const QString &name) const
    {
        QQuickItem *item = AppWindow::findIn(screen(), name);
        return item && item->isVisible() ? item : nullptr;
    }
    // The catalogue record of the movie, from the stream list holder.
    RecordHandle catalogueMovie(const QString &categoryId, const QString &streamId);
    void openDetails(const QString &categoryId, const QString &streamId);
    // From the details, "watch Now" pressed twice: one player, playing.
    FullVideoScreenLogic *playByKeys();
    // A continue-watching entry of the movie 1002, as its details screen records one.
    void storeWatched(double position, double duration);

    SignedInWindow m_window;
    AppWindow *m_app = nullptr;
    // Declared after m_window so that it is destroyed first: the component belongs to the engine
    // of that window's application and must not outlive it.
    std::unique_ptr<QQmlComponent> m_details;
};

void TestMovieDetails::initTestCase()
{
    QVERIFY(m_window.start());
    m_app = &m_window.app();
    // Compiled once and handed to the navigator for each details screen. A mistake in the QML
    // shows up here with its error text, instead of as a push that fails in some later test.
    m_details = std::make_unique<QQmlComponent>(
        &m_app->engine(),
        QUrl(QStringLiteral("qrc:/Lumaro/presentation/screens/movie/MovieContent.qml")));
    QVERIFY2(m_details->isReady(), qPrintable(m_details->errorString()));
}

void TestMovieDetails::init()
{
    m_app->clearAndOpen(QStringLiteral("/home"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("home")));
    // waitFor runs the event loop until the history is empty. Several tests open movie 1002, and a
    // position left by an earlier one would make "watch Now" ask about resuming where the test
    // expects it to play.
    QCoro::waitFor(StateHolders::instance().watchingCubit().clearData());
}

void TestMovieDetails::cleanup()
{
    // The tested screen is left before the warnings are read, so warnings written while leaving it
    // count as well. This runs after a failed test too, which lets the next one start from home.
    m_app->clearAndOpen(QStringLiteral("/home"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("home")));
    QCOMPARE(m_app->qmlWarnings(), QStringList());
}

void TestMovieDetails::stars_data()
{
    QTest::addColumn<QString>("rating");
    QTest::addColumn<Fills>("fills");
    QTest::newRow("three and a half") << "3.5" << Fills{1, 1, 1, 0.5, 0};
    QTest::newRow("whole") << "2" << Fills{1, 1, 0, 0, 0};
    QTest::newRow("five") << "5" << Fills{1, 1, 1, 1, 1};
    // Read as a rating out of ten, 7.5 would fill 3.75 stars; five full stars show that the value
    // is clipped and not scaled.
    QTest::newRow("over five, unscaled") << "7.5" << Fills{1, 1, 1, 1, 1};
    QTest::newRow("fraction only") << "0.25" << Fills{0.25, 0, 0, 0, 0};
    // Fills{} is five zeros: an unusable rating gives empty stars, not an error.
    QTest::newRow("missing") << "" << Fills{};
    QTest::newRow("no number") << "N/A" << Fills{};
    QTest::newRow("negative") << "-2" << Fills{};
    QTest::newRow("not finite") << "inf" << Fills{};
}

void TestMovieDetails::stars()
{
    QFETCH(QString, rating);
    QFETCH(Fills, fills);
    // The arrays are compared with plain ==, without the tolerance QCOMPARE has for single
    // doubles. That works because 0.5 and 0.25 are exact in binary.
    QCOMPARE(starFills(rating), fills);
}

// The collapsed text keeps two lines, the second leaving room for the link
// at its end; expanded, "less" follows the last line.
void TestMovieDetails::moreLinkEndsTheSecondLine()
{
    CollapsedText layout;
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(14);
    layout.setFont(font);
    layout.setMoreWidth(40);
    layout.setLessWidth(30);
    layout.setText(QStringLiteral("Ana Lima, Jonas Weber, Sofía Núñez, Marie Dubois, Paul Martin, "
                                  "Lea Schmidt, Tom Berger"));
    // At 14 pixels the seven names need more than two lines of 150, so the text has to collapse.
    // The 2000 set further down holds them on one line, which is the opposite case.
    layout.setWidth(150);
    QVERIFY(layout.collapsible());
    // The short text ends in two characters of its own, the ellipsis and a blank. Chopping those
    // two must leave an unchanged beginning of the full text.
    QVERIFY(layout.shortText().endsWith(QStringLiteral("… ")));
    QVERIFY(layout.text().startsWith(layout.shortText().chopped(2)));
    const double lineHeight = QFontMetricsF(font).height();
    // Above 0 rules out the top of the first line, and below two line heights rules out a third
    // line, so the link has to be on the second.
    QVERIFY2(layout.moreY() > 0 && layout.moreY() < 2 * lineHeight,
             qPrintable(QString::number(layout.moreY())));
    // The link's right edge, not just its left one, must stay inside the layout's width.
    QVERIFY(layout.moreX() > 0 && layout.moreX() + layout.moreWidth() <= layout.width());
    // The expanded text has at least three lines, so "less" starts no higher than the third. One
    // pixel is allowed for rounding.
    QVERIFY(layout.lessY() >= 2 * lineHeight - 1);

    layout.setWidth(2000);
    QVERIFY(!layout.collapsible());
    // With nothing cut off, the short text must not carry the ellipsis.
    QCOMPARE(layout.shortText(), layout.text());
}

RecordHandle TestMovieDetails::catalogueMovie(const QString &categoryId, const QString &streamId)
{
    return m_window.catalogueRecord(categoryId, ChannelsBloc::Movies, QStringLiteral("stream_id"),
                                    streamId);
}

void TestMovieDetails::openDetails(const QString &categoryId, const QString &streamId)
{
    const RecordHandle movie = catalogueMovie(categoryId, streamId);
    // Stops here if the demo catalogue has no such movie, before a screen is pushed with an empty
    // record.
    QVERIFY(movie.valid());
    const QVariantMap args{{QStringLiteral("streamId"), streamId},
                           {QStringLiteral("movie"), QVariant::fromValue(movie)}};
    QQuickItem *pushed = nullptr;
    // invokeMethod finds the method by name and argument types at run time, so the arguments are
    // wrapped as QVariant and a mismatch shows only as a false result. The component is passed as
    // a plain pointer and stays owned by m_details.
    QVERIFY(QMetaObject::invokeMethod(m_app->navigator(), "push",
                                      Q_RETURN_ARG(QQuickItem *, pushed),
                                      Q_ARG(QVariant, QVariant::fromValue(m_details.get())),
                                      Q_ARG(QVariant, args), Q_ARG(QVariant, QVariant())));
    QVERIFY(m_app->waitForScreen(QStringLiteral("MovieContent")));
}

FullVideoScreenLogic *TestMovieDetails::playByKeys()
{
    // Read before the keys go out: the depth may grow by one only, which shows that the second
    // select did not open a second player. Otherwise the result is nullptr, for the caller to
    // verify.
    const int depth = m_app->depth();
    m_app->key(Qt::Key_Select);
    m_app->key(Qt::Key_Select);
    if (!m_app->waitForScreen(QStringLiteral("fullVideoScreen")) || m_app->depth() != depth + 1)
        return nullptr;
    return m_app->playingFullVideo();
}

void TestMovieDetails::storeWatched(double position, double duration)
{
    const QString address = m_window.provider()
                                .streamUrl(QStringLiteral("movie"), QStringLiteral("1002.mp4"))
                                .toString();
    // Waits until the entry is written, so details opened afterwards find the position already
    // stored.
    QCoro::waitFor(StateHolders::instance().watchingCubit().addMovie(
        WatchingModel("1002", "", "Edge of Dawn", position, duration, address.toStdString())));
}

// Details shown with "watch Now" focused; a double select opens one player on
// the movie's address; the back key leaves it at a known position, which goes
// first in the continue-watching history.
void TestMovieDetails::watchAndLeaveByKeys()
{
    // Starts before the details are opened, so that the password checks below also cover what
    // opening the screen logs.
    LogCapture log;
    openDetails(QStringLiteral("10"), QStringLiteral("1001"));
    QTRY_COMPARE(m_app->focusedItem()->objectName(), QStringLiteral("watchNow"));
    auto *details = screen()->findChild<MovieContentLogic *>();
    QVERIFY(details);
    QCOMPARE(details->name(), QStringLiteral("The Long Night"));
    QCOMPARE(details->releaseDate(), QStringLiteral("14 May, 2021"));
    QVERIFY(shown(QStringLiteral("watchTrailer")));
    QVERIFY(!shown(QStringLiteral("movieFailed")));
    QQuickItem *backdrop = AppWindow::findIn(screen(), QStringLiteral("movieBackdrop"));
    QVERIFY(backdrop && backdrop->property("cycling").toBool());
    // Becomes null if the covered screen is destroyed. The comparison after the back key therefore
    // shows that this very screen returned, not a new one like it.
    QPointer<QQuickItem> detailsScreen = screen();

    FullVideoScreenLogic *player = playByKeys();
    QVERIFY(player);
    // The address contains the account's password. It has to reach the history complete, as
    // compared below, while the log must not show the password.
    const QString address =
        m_window.provider().baseUrl() + QStringLiteral("/movie/demo/demo-pass/1001.mp4");
    // Shows that an address line was logged at all; without it the check for the missing password
    // would also pass on an empty log.
    QVERIFY(log.anyLineContains(QStringLiteral("URL: ")));
    QVERIFY(!log.anyLineContains(QStringLiteral("demo-pass")));
    // The covered screen's backdrop stops cycling.
    QTRY_VERIFY(!backdrop->property("cycling").toBool());

    player->seek(30);
    // Paused before the position is read, because a running player would move on and the history
    // could not match the value exactly.
    player->session()->togglePlaying();
    QTRY_VERIFY(!player->session()->playing());
    const double position = player->sliderPosition();
    QVERIFY(position >= 30);
    m_app->key(Qt::Key_Escape);
    QVERIFY(m_app->waitForScreen(QStringLiteral("MovieContent")));
    QCOMPARE(screen(), detailsScreen.data());

    RecordListModel *history = StateHolders::instance().watchingCubit().movies();
    // The entry arrives some time after the screen has changed. The row count is tested first so
    // that record 0 is read only when there is one.
    QTRY_VERIFY(history->rowCount() > 0 &&
                history->record(0).value(QStringLiteral("streamId")) == QStringLiteral("1001"));
    const RecordHandle entry = history->record(0);
    const RecordHandle movie = catalogueMovie(QStringLiteral("10"), QStringLiteral("1001"));
    QCOMPARE(entry.value(QStringLiteral("title")).toString(), QStringLiteral("The Long Night"));
    QCOMPARE(entry.value(QStringLiteral("image")), movie.value(QStringLiteral("stream_icon")));
    QCOMPARE(entry.value(QStringLiteral("stream")).toString(), address);
    QCOMPARE(entry.value(QStringLiteral("sliderValue")).toDouble(), position);
    QCOMPARE(entry.value(QStringLiteral("durationStrm")).toDouble(), 120.0);
    QVERIFY(log.anyLineContains(QStringLiteral("DATA: position ")));
    // Checked a second time, now that leaving the player has logged its own lines.
    QVERIFY(!log.anyLineContains(QStringLiteral("demo-pass")));
    QTRY_VERIFY(backdrop->property("cycling").toBool());
}

// A movie seen to 1:05 shows its progress on "watch Now", which asks first:
// "Resume from 1:05" has the focus, and the player's first position is there.
// Leaving at once keeps the later place, not a smaller one from the start.
void TestMovieDetails::storedPositionResumesByKeys()
{
    // 65 seconds is the 1:05 in the button's text, and 65 of 120 gives a progress of about 0.54,
    // too little to count as watched.
    storeWatched(65, 120);
    openDetails(QStringLiteral("10"), QStringLiteral("1002"));
    QTRY_COMPARE(m_app->focusedItem()->objectName(), QStringLiteral("watchNow"));
    QQuickItem *watchNow = m_app->focusedItem();
    QCOMPARE(watchNow->property("progress").toDouble(), 65.0 / 120);
    QVERIFY(!watchNow->property("watched").toBool());

    m_app->key(Qt::Key_Select);
    // Nothing may have the focus while the dialog opens, so the pointer is tested before its name
    // is read.
    QTRY_VERIFY(m_app->focusedItem() && m_app->focusedItem()->objectName() == u"resumeButton");
    QCOMPARE(m_app->focusedItem()->property("text").toString(), QStringLiteral("Resume from 1:05"));
    QVERIFY(m_app->find(QStringLiteral("startOverButton"))->isVisible());
    // Once the dialog has faded in.
    QTRY_COMPARE(unseenFocus(*m_app), QString());
    m_app->key(Qt::Key_Select);
    FullVideoScreenLogic *player = m_app->playingFullVideo();
    QVERIFY(player);
    // Not compared for equality: the player runs and may already be past 65.
    QVERIFY2(player->sliderPosition() >= 65, qPrintable(QString::number(player->sliderPosition())));
    m_app->key(Qt::Key_Escape);
    QVERIFY(m_app->waitForScreen(QStringLiteral("MovieContent")));
    // Compares the item itself, so the focus must be back on the same button of the same screen.
    QCOMPARE(m_app->focusedItem(), watchNow);

    RecordListModel *history = StateHolders::instance().watchingCubit().movies();
    // Left at once on a busy machine, the place is still the one resumed from.
    QTRY_VERIFY(history->record(0).value(QStringLiteral("sliderValue")).toDouble() >= 65);
    // The button is still the one from before playing, so its progress has to follow the history
    // without the details being opened again.
    QTRY_VERIFY(watchNow->property("progress").toDouble() >= 65.0 / 120);

    // Back on the question closes it, and nothing plays.
    m_app->key(Qt::Key_Select);
    QTRY_VERIFY(m_app->focusedItem() && m_app->focusedItem()->objectName() == u"resumeButton");
    m_app->key(Qt::Key_Escape);
    // A dialog button that is gone and one that is merely hidden both count as closed.
    QTRY_VERIFY(!m_app->find(QStringLiteral("resumeButton")) ||
                !m_app->find(QStringLiteral("resumeButton"))->isVisible());
    QCOMPARE(m_app->currentScreenName(), QStringLiteral("MovieContent"));
    QTRY_COMPARE(m_app->focusedItem(), watchNow);
}

// "Start from the beginning" by the mouse plays from 0; a movie seen to its
// last seconds shows as watched and plays from the beginning without asking.
void TestMovieDetails::startOverByMouseAndFinishedPlaysAtOnce()
{
    storeWatched(65, 120);
    openDetails(QStringLiteral("10"), QStringLiteral("1002"));
    QTRY_COMPARE(m_app->focusedItem()->objectName(), QStringLiteral("watchNow"));
    m_app->click(m_app->focusedItem());
    QQuickItem *startOver = nullptr;
    // The lookup is repeated inside the retry, since the button may not exist yet when the click
    // returns; the assignment keeps the item for the next click.
    QTRY_VERIFY((startOver = m_app->find(QStringLiteral("startOverButton"))) &&
                startOver->isVisible());
    m_app->click(startOver);
    FullVideoScreenLogic *player = m_app->playingFullVideo();
    QVERIFY(player);
    // The film may have run for some seconds by now, so 0 cannot be expected; 30 still lies well
    // below the stored 65.
    QVERIFY2(player->sliderPosition() < 30, qPrintable(QString::number(player->sliderPosition())));
    // The first player is left before the next position is stored, so the new entry is written
    // with no player open on this movie.
    m_app->clearAndOpen(QStringLiteral("/home"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("home")));

    // 116 of 120 seconds is about 0.97 with four seconds left, which counts as watched. One select
    // then has to be enough to start the player.
    storeWatched(116, 120);
    openDetails(QStringLiteral("10"), QStringLiteral("1002"));
    QTRY_COMPARE(m_app->focusedItem()->objectName(), QStringLiteral("watchNow"));
    QVERIFY(m_app->focusedItem()->property("watched").toBool());
    QVERIFY(AppWindow::findIn(m_app->focusedItem(), QStringLiteral("watchedCheck"))->isVisible());
    m_app->key(Qt::Key_Select);
    player = m_app->playingFullVideo();
    QVERIFY(player);
    QVERIFY2(player->sliderPosition() < 30, qPrintable(QString::number(player->sliderPosition())));
}

// With the overlay hidden, an arrow only shows it again; on the focused seek
// slider each right arrow then seeks 10 s.
void TestMovieDetails::playerOverlayAndSeekByKeys()
{
    openDetails(QStringLiteral("10"), QStringLiteral("1002"));
    QTRY_COMPARE(m_app->focusedItem()->objectName(), QStringLiteral("watchNow"));
    FullVideoScreenLogic *player = playByKeys();
    QVERIFY(player);
    // Paused for the rest of the test, since the exact comparisons of positions below would fail
    // on a running film.
    player->session()->togglePlaying();
    QTRY_VERIFY(!player->session()->playing());
    QQuickItem *slider = AppWindow::findIn(screen(), QStringLiteral("fullVideoSeek"));
    QVERIFY(slider);
    // The focus is put on the slider before the overlay is hidden, so an arrow that was not held
    // back would seek and change the position.
    slider->forceActiveFocus();
    const double before = player->sliderPosition();

    // The 30-second tick hides the overlay.
    player->toggleControls();
    QVERIFY(!player->controlsVisible());
    m_app->key(Qt::Key_Right);
    QVERIFY(player->controlsVisible());
    QCOMPARE(player->sliderPosition(), before);
    QCOMPARE(m_app->focusedItem(), slider);

    m_app->key(Qt::Key_Right);
    QCOMPARE(player->sliderPosition(), before + 10);
    // The player gets there before the next press starts from its position.
    QTRY_VERIFY(std::chrono::round<std::chrono::seconds>(player->player()->value().position) ==
                std::chrono::seconds(static_cast<int>(before) + 10));
    // Ten seconds back from before + 10 must give the starting position again.
    m_app->key(Qt::Key_Left);
    QCOMPARE(player->sliderPosition(), before);
}

void TestMovieDetails::answersWithoutPartsOpen_data()
{
    QTest::addColumn<QString>("categoryId");
    QTest::addColumn<QString>("streamId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("backdrop");
    // With no info in the answer, the expected name can only come from the catalogue record passed
    // to the screen.
    QTest::newRow("info an empty list") << "11"
                                        << "1103"
                                        << "Missing Details" << false;
    QTest::newRow("no backdrop") << "12"
                                 << "1201"
                                 << "Deep Sea Wonders" << false;
}

// Details without info show the catalogue record's name and poster, and
// "watch Now" still plays; without backdrops, nothing cycles.
void TestMovieDetails::answersWithoutPartsOpen()
{
    QFETCH(QString, categoryId);
    QFETCH(QString, streamId);
    QFETCH(QString, name);
    QFETCH(bool, backdrop);
    openDetails(categoryId, streamId);
    QTRY_COMPARE(m_app->focusedItem()->objectName(), QStringLiteral("watchNow"));
    auto *details = screen()->findChild<MovieContentLogic *>();
    QCOMPARE(details->status(), QStringLiteral("loaded"));
    QCOMPARE(details->name(), name);
    QVERIFY(!details->poster().isEmpty());
    QQuickItem *backdropItem = AppWindow::findIn(screen(), QStringLiteral("movieBackdrop"));
    QVERIFY(backdropItem);
    QCOMPARE(backdropItem->property("cycling").toBool(), backdrop);
    // playByKeys gives nullptr unless exactly one player screen was added.
    QVERIFY(playByKeys());
}

// From "watch Now" the arrows reach the banner's close, the heart, the leave
// button and back, every stop shown and marked.
// A plot of a megabyte without a blank and a name of 100 000 characters are
// shown cut: the screen answers the keys at once, the plot opens by "more".
void TestMovieDetails::longTextsShownCut()
{
    QVERIFY(m_window.provider().setFault(QStringLiteral("long-texts@get_vod_info")));
    // A failing QVERIFY returns from the test at once. The guard clears the fault even then, and
    // init() does not do so, so the long texts would otherwise reach the following tests.
    const auto clear = qScopeGuard([this] { QVERIFY(m_window.provider().clearFaults()); });
    openDetails(QStringLiteral("10"), QStringLiteral("1001"));
    QTRY_COMPARE(m_app->focusedItem()->objectName(), QStringLiteral("watchNow"));
    auto *details = screen()->findChild<MovieContentLogic *>();
    // The limits count bytes, and N and p take one byte each, so the same constants give the
    // number of characters expected before the ellipsis.
    QCOMPARE(details->name(), QString(kShownLineBytes, u'N') + u"…"_qs);
    QCOMPARE(details->plot(), QString(kShownParagraphBytes, u'p') + u"…"_qs);

    QQuickItem *plot = shown(QStringLiteral("moviePlot"));
    QVERIFY(plot);
    QQuickItem *more = AppWindow::findIn(plot, QStringLiteral("infoMore"));
    QVERIFY(more && more->isVisible());
    more->forceActiveFocus();
    m_app->key(Qt::Key_Select);
    QTRY_VERIFY(AppWindow::findIn(plot, QStringLiteral("infoLess"))->isVisible());
    // Opening the plot shows the text as cut, not the full megabyte.
    QCOMPARE(AppWindow::findIn(plot, QStringLiteral("infoValue"))->property("text"),
             details->plot());
}

void TestMovieDetails::everyStopSeenByKeys()
{
    openDetails(QStringLiteral("10"), QStringLiteral("1001"));
    QTRY_COMPARE(m_app->focusedItem()->objectName(), QStringLiteral("watchNow"));
    QCOMPARE(unseenFocus(*m_app), QString());
    // walkKeys gives an empty string when it has nothing to report. There is one Down more than
    // there are Ups, so the walk also presses on at the lower end.
    QCOMPARE(walkKeys(*m_app, {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Right,
                               Qt::Key_Right, Qt::Key_Left, Qt::Key_Left, Qt::Key_Down,
                               Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}),
             QString());
}

// From the details by keys alone: "watch trailer" opens the dialog on "Exit",
// the demo's trailer plays, and "Exit" returns to the details with nothing
// left playing.
void TestMovieDetails::trailerFromDetailsByKeys()
{
    openDetails(QStringLiteral("10"), QStringLiteral("1001"));
    QTRY_COMPARE(m_app->focusedItem()->objectName(), QStringLiteral("watchNow"));
    m_app->key(Qt::Key_Left);
    QCOMPARE(m_app->focusedItem()->objectName(), QStringLiteral("watchTrailer"));
    m_app->key(Qt::Key_Select);
    QTRY_VERIFY(m_app->focusedItem() &&
                m_app->focusedItem()->objectName() == QStringLiteral("trailerExitButton"));
    m_app->key(Qt::Key_Right);
    QQuickItem *play = m_app->focusedItem();
    QCOMPARE(play->objectName(), QStringLiteral("trailerPlayButton"));
    m_app->key(Qt::Key_Select);
    // Loading a trailer can take longer than the usual five seconds of QTRY_COMPARE. The button
    // reads "Pause" while the trailer runs.
    QTRY_COMPARE_WITH_TIMEOUT(play->property("text").toString(), QStringLiteral("Pause"), 20000);
    m_app->key(Qt::Key_Select);
    QTRY_COMPARE(play->property("text").toString(), QStringLiteral("Play"));
    m_app->key(Qt::Key_Left);
    QCOMPARE(m_app->focusedItem()->objectName(), QStringLiteral("trailerExitButton"));
    m_app->key(Qt::Key_Select);
    QTRY_VERIFY(!m_app->find(QStringLiteral("trailerExitButton")) ||
                !m_app->find(QStringLiteral("trailerExitButton"))->isVisible());
    QCOMPARE(m_app->currentScreenName(), QStringLiteral("MovieContent"));
    // A player that was still running would keep its hold on the wake lock, so zero holders shows
    // that the trailer has let go. The release may come after the dialog is gone, hence the retry.
    QTRY_COMPARE(StateHolders::instance().platformServices().wakeLock().holders(), 0);
}

// Supplies main(). The .moc include below it is needed because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_MAIN(TestMovieDetails)
#include "test_movie_details.moc"

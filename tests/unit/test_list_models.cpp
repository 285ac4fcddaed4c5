/*
 * Checks the list models and the search laid over them: which rows a search shows, which change
 * signals views receive, and which record a shown row hands over. A list model takes its content
 * through show(), which resets the views, or through follow(), which reports single rows where it
 * can. SearchFilter sits on top of a list, narrows it by lower-cased name and translates between
 * shown rows and source rows. One test puts a real GridView over the filter to count the cells it
 * builds, and another checks the folded name store by itself.
 */
#include "helpers/helpers.h"
#include "logic/models/category_list_model.h"
#include "logic/models/channel_list_model.h"
#include "logic/models/folded_names.h"
#include "logic/models/search_filter.h"
#include "logic/models/watching_list_model.h"
#include "repository/models/json_dump.h"
#include "repository/models/record_lists.h"
#include "support/model_changes.h"
#include "support/raw_records.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickWindow>
#include <QTest>

#include <nlohmann/json.hpp>

namespace {

// A live list answer with these names, each its own stream id.
std::shared_ptr<const std::vector<ChannelLive>> lives(const QStringList &names)
{
    // Using the name as stream id lets a test tell from the id which source record a row gave.
    nlohmann::json answer = nlohmann::json::array();
    for (const QString &name : names)
        answer.push_back({{"name", name.toStdString()}, {"stream_id", name.toStdString()}});
    return std::make_shared<const std::vector<ChannelLive>>(readChannelLiveList(answer.dump()));
}

// Names alternate: "even 0", "odd 1", "even 2" and so on. Searching for "odd" thus hides every
// second row, the most scattered change a search can make.
std::shared_ptr<const std::vector<CategoryModel>> categories(int count)
{
    nlohmann::json answer = nlohmann::json::array();
    for (int row = 0; row < count; ++row)
        answer.push_back({{"category_id", row},
                          {"category_name", (row % 2 ? "odd " : "even ") + std::to_string(row)}});
    return std::make_shared<const std::vector<CategoryModel>>(readCategoryList(answer.dump()));
}

// A screen's own search over a list.
template <class List> struct Searched
{
    Searched() { shown.setSource(&list); }

    List list;
    SearchFilter shown;
};

QStringList names(const QAbstractItemModel *model)
{
    return columnOf(model, "name");
}

// A grid like the channel screens' over a model, laid out without drawing; it
// counts the cells it builds.
class SearchedGrid
{
public:
    // Loads the grid from inline QML. If that fails, view() stays null and error() tells why, so
    // callers must check view() before using built(), browse() or firstCellInSight().
    explicit SearchedGrid(QAbstractItemModel *model) : m_window(&m_control)
    {
        m_component.setData(R"(
import QtQuick
GridView {
    property int built: 0
    width: 1280
    height: 720
    cellWidth: 640
    cellHeight: 90
    delegate: Item {
        width: 630
        height: 80
        Component.onCompleted: GridView.view.built++
    }
}
)",
                            QUrl());
        m_window.resize(1280, 720);
        // The created object is owned by m_object; m_view is just a typed look at it.
        m_object.reset(m_component.create());
        m_view = qobject_cast<QQuickItem *>(m_object.get());
        if (!m_view)
            return;
        // The grid needs a window to be laid out, and gets its model last, when its size and
        // parent are in place.
        m_view->setParentItem(m_window.contentItem());
        m_view->setProperty("model", QVariant::fromValue(model));
        layOut();
    }

    [[nodiscard]] QQuickItem *view() const { return m_view; }
    [[nodiscard]] QString error() const { return m_component.errorString(); }
    [[nodiscard]] int built() const { return m_view->property("built").toInt(); }

    // Item views do their pending layout in the polish step. Running it by hand replaces the frame
    // a shown window would get, so it must follow each change before cells or positions are read.
    void layOut() { m_control.polishItems(); }

    // Scrolls the row to the top of the view, its current cell left alone.
    void browse(int row)
    {
        // The call goes by name through the meta-object, as GridView has no public C++ class.
        QMetaObject::invokeMethod(m_view, "positionViewAtIndex", Q_ARG(int, row),
                                  Q_ARG(int, 0 /* Beginning */));
        layOut();
    }

    // indexAt() takes content coordinates, so the scroll offset is added; the extra pixel puts the
    // point inside the cell and not on its edge. The result is -1 if no cell lies there.
    [[nodiscard]] int firstCellInSight() const
    {
        int index = -1;
        QMetaObject::invokeMethod(m_view, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, 1),
                                  Q_ARG(qreal, m_view->property("contentY").toReal() + 1));
        return index;
    }

private:
    // The order of these members matters: the window is built on the render control, and the
    // component on the engine. Destruction runs backwards, so the grid object goes before the
    // window, control and engine it uses.
    QQmlEngine m_engine;
    QQmlComponent m_component{&m_engine};
    QQuickRenderControl m_control;
    QQuickWindow m_window;
    std::unique_ptr<QObject> m_object;
    QQuickItem *m_view = nullptr;
};

} // namespace

class TestListModels : public QObject
{
    Q_OBJECT

private slots:
    void searchNarrowsTheRows();
    void newListUnderSearch();
    void followedListUnderSearch();
    void screensSearchApart();
    void searchStepStartsTheViewAfresh_data();
    void searchStepStartsTheViewAfresh();
    void foldedNamesMatchWithinRows_data();
    void foldedNamesMatchWithinRows();
    void rowsHandOverTheirRecords();
    void longNamesShownCutButSearchedWhole();
};

void TestListModels::searchNarrowsTheRows()
{
    Searched<ChannelListModel> channels;
    SearchFilter &model = channels.shown;
    channels.list.show(lives({"Sport 1", "News", "sports hd", "Kids", "Ärzte TV"}));
    // Attached after show(), so the reset of the first fill is not counted.
    ModelChanges changes(&model);
    QSignalSpy counts(&model, &SearchFilter::countChanged);

    // The search text is folded like the names, so "SPORT" is kept as "sport" and matches both
    // spellings.
    model.setSearch("SPORT");
    QCOMPARE(model.search(), "sport");
    QCOMPARE(names(&model), QStringList({"Sport 1", "sports hd"}));
    QCOMPARE(model.property("count").toInt(), 2);
    // A shown row hands over the record it stands for.
    QCOMPARE(model.sourceRow(1), 2);
    QCOMPARE(model.record(1).value("stream_id").toString(), "sports hd");

    model.setSearch("ärzte");
    QCOMPARE(names(&model), QStringList({"Ärzte TV"}));
    model.setSearch("nothing like it");
    QCOMPARE(model.rowCount(), 0);
    // With no rows shown, record(0) gives an invalid handle, not the first record of the source.
    QVERIFY(!model.record(0).valid());

    model.setSearch("");
    QCOMPARE(names(&model), QStringList({"Sport 1", "News", "sports hd", "Kids", "Ärzte TV"}));
    QCOMPARE(model.record(4).value("name").toString(), "Ärzte TV");
    // Shown rows go from 5 to 2, 1, 0 and back to 5: the count changes at each of the four
    // searches, and each is one reset.
    QCOMPARE(counts.size(), 4);
    QCOMPARE(changes.reset.size(), 4);
    QCOMPARE(changes.inserted.size() + changes.removed.size(), 0);
}

void TestListModels::newListUnderSearch()
{
    Searched<ChannelListModel> channels;
    SearchFilter &model = channels.shown;
    // The search is set while the list is still empty and must apply to content that arrives
    // later.
    model.setSearch("a");
    ModelChanges changes(&model);
    channels.list.show(lives({"Arte", "BBC", "Canal"}));
    QCOMPARE(names(&model), QStringList({"Arte", "Canal"}));
    QCOMPARE(model.record(1).value("stream_id").toString(), "Canal");

    // A list of its own starts the views afresh, still narrowed.
    channels.list.show(lives({"Rai", "ZDF"}));
    QCOMPARE(names(&model), QStringList({"Rai"}));
    channels.list.clear();
    QCOMPARE(model.rowCount(), 0);
    // Two calls of show() and the clear() are one reset each.
    QCOMPARE(changes.reset.size(), 3);
    QCOMPARE(changes.inserted.size() + changes.removed.size(), 0);
}

void TestListModels::followedListUnderSearch()
{
    Searched<ChannelListModel> channels;
    SearchFilter &model = channels.shown;
    // follow() compares the new list with the old and reports the difference, here through a
    // filter that shows only alpha and alpaca.
    channels.list.follow(lives({"alpha", "beta", "alpaca"}));
    model.setSearch("al");
    ModelChanges changes(&model);

    // "beta" goes unseen; "album" comes in front.
    channels.list.follow(lives({"album", "alpha", "alpaca"}));
    QCOMPARE(names(&model), QStringList({"album", "alpha", "alpaca"}));
    QCOMPARE(changes.removed.size(), 0);
    QCOMPARE(changes.inserted.size(), 1);
    // "zulu" does not match "al", so the views hear nothing. It still shifts the source rows, and
    // the mapping behind the shown ones has to move with them.
    channels.list.follow(lives({"zulu", "album", "alpha", "alpaca"}));
    QCOMPARE(changes.inserted.size(), 1);
    channels.list.follow(lives({"zulu", "album", "alpaca"}));
    QCOMPARE(names(&model), QStringList({"album", "alpaca"}));
    QCOMPARE(changes.removed.size(), 1);
    QCOMPARE(changes.reset.size(), 0);
    // The names folded at the first search followed the list.
    model.setSearch("zu");
    QCOMPARE(names(&model), QStringList({"zulu"}));
    model.setSearch("al");

    model.setSearch("");
    QCOMPARE(names(&model), QStringList({"zulu", "album", "alpaca"}));
    QCOMPARE(changes.reset.size(), 3); // the three searches
    // One row moved to the front is its removal and insertion there.
    channels.list.follow(lives({"alpaca", "zulu", "album"}));
    QCOMPARE(names(&model), QStringList({"alpaca", "zulu", "album"}));
    QCOMPARE(changes.reset.size(), 3);
    // Rows in another order besides reset.
    channels.list.follow(lives({"album", "zulu", "alpaca"}));
    QCOMPARE(names(&model), QStringList({"album", "zulu", "alpaca"}));
    QCOMPARE(changes.reset.size(), 4);
}

// Two screens over one holder's list: each sees its own search, and both
// follow the list's changes.
void TestListModels::screensSearchApart()
{
    ChannelListModel list;
    // Sport 1 and Sport 2 are source rows 0 and 2, News 24 is row 1. The filters share the list
    // but hold their own search and row mapping.
    list.follow(lives({"Sport 1", "News 24", "Sport 2", "Kids"}));
    SearchFilter sports;
    sports.setSource(&list);
    SearchFilter news;
    news.setSource(&list);
    SearchFilter every;
    every.setSource(&list);
    sports.setSearch("sport");
    news.setSearch("news");
    QCOMPARE(names(&sports), QStringList({"Sport 1", "Sport 2"}));
    QCOMPARE(names(&news), QStringList({"News 24"}));
    QCOMPARE(names(&every), QStringList({"Sport 1", "News 24", "Sport 2", "Kids"}));
    ModelChanges sportChanges(&sports);
    ModelChanges newsChanges(&news);
    ModelChanges everyChanges(&every);

    // "Sport 1" goes, "Sport News" comes in front: each screen is told only
    // of its own rows, as rows.
    list.follow(lives({"Sport News", "News 24", "Sport 2", "Kids"}));
    QCOMPARE(names(&sports), QStringList({"Sport News", "Sport 2"}));
    // "Sport News" contains both words, so it enters both narrowed screens, while "Sport 1" leaves
    // only the sports one and the unfiltered one.
    QCOMPARE(names(&news), QStringList({"Sport News", "News 24"}));
    QCOMPARE(names(&every), QStringList({"Sport News", "News 24", "Sport 2", "Kids"}));
    QCOMPARE(sportChanges.removed.size(), 1);
    QCOMPARE(sportChanges.inserted.size(), 1);
    QCOMPARE(newsChanges.removed.size(), 0);
    QCOMPARE(newsChanges.inserted.size(), 1);
    QCOMPARE(everyChanges.removed.size(), 1);
    QCOMPARE(everyChanges.inserted.size(), 1);
    QCOMPARE(sports.record(1).value("name").toString(), "Sport 2");
    // The news screen shows source rows 0 and 1, so source row 2, "Sport 2", is hidden there and
    // gives -1. The sports screen shows rows 0 and 2, which makes it shown row 1.
    QCOMPARE(news.sourceRow(1), 1);
    QCOMPARE(news.shownRow(2), -1);
    QCOMPARE(sports.shownRow(2), 1);

    // One screen's search closing leaves the other's.
    sports.setSearch("");
    QCOMPARE(sports.rowCount(), 4);
    QCOMPARE(names(&news), QStringList({"Sport News", "News 24"}));
    QCOMPARE(news.search(), "news");
    // The one reset belongs to the sports filter, whose search was closed; the other two were not
    // disturbed.
    QCOMPARE(sportChanges.reset.size() + newsChanges.reset.size() + everyChanges.reset.size(), 1);

    // A list of its own reaches every screen, each still narrowed.
    list.show(lives({"News 1", "Sport 3"}));
    QCOMPARE(names(&news), QStringList({"News 1"}));
    // The sports search is empty by now, so this screen shows both rows.
    QCOMPARE(names(&sports), QStringList({"News 1", "Sport 3"}));
}

void TestListModels::searchStepStartsTheViewAfresh_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("lastRow");
    // Odd rows come back one by one: hundreds of runs each time.
    QTest::newRow("narrowing") << u"odd"_qs << u"odd 1"_qs << 556 << u"odd 1999"_qs;
    QTest::newRow("widening") << u"odd 1"_qs << u"odd"_qs << 1500 << u"odd 2999"_qs;
    // Clearing brings back 1500 even rows, each next to odd ones already shown. Told row by row,
    // that would be 1500 separate insertions.
    QTest::newRow("clearing") << u"odd"_qs << QString() << 3000 << u"odd 2999"_qs;
}

// A grid browsed past its first page: a search step shows the first rows and
// builds the cells in sight, not one for every row that comes back.
void TestListModels::searchStepStartsTheViewAfresh()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, rows);
    QFETCH(QString, lastRow);
    Searched<CategoryListModel> categoryList;
    SearchFilter &model = categoryList.shown;
    categoryList.list.show(categories(3000));
    // The starting search is set before the grid and the counters exist, so only the step to the
    // second search is measured.
    model.setSearch(from);
    SearchedGrid grid(&model);
    QVERIFY2(grid.view(), qPrintable(grid.error()));
    grid.browse(200);
    QVERIFY(grid.view()->property("contentY").toReal() > 1000);
    const int builtBefore = grid.built();
    ModelChanges changes(&model);

    model.setSearch(to);
    grid.layOut();
    QCOMPARE(model.rowCount(), rows);
    QCOMPARE(columnOf(&model, "category_name").last(), lastRow);
    const int built = grid.built() - builtBefore;
    // A page holds 16 cells.
    QVERIFY2(built <= 32, qPrintable(QStringLiteral("%1 cells built").arg(built)));
    // The top of an item view is at originY, which need not be 0, so the two are compared with
    // each other.
    QCOMPARE(grid.view()->property("contentY").toReal(), grid.view()->property("originY").toReal());
    QCOMPARE(grid.firstCellInSight(), 0);
    // One step for the whole change, however scattered the rows.
    QCOMPARE(changes.reset.size(), 1);
    QCOMPARE(changes.inserted.size() + changes.removed.size(), 0);
}

void TestListModels::foldedNamesMatchWithinRows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("rows");
    // Rows: "Ab", "cd", "", "Ärzte TV", "xabx", "ab".
    QTest::newRow("every row") << "" << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("in three rows") << "ab" << QList<int>{0, 4, 5};
    // Rows 0 and 1 put end to end read "abcd", which contains "bc", though neither row does. A
    // match must not span two rows.
    QTest::newRow("across a row's end") << "bc" << QList<int>{};
    QTest::newRow("hit across an end, then in the next row") << "bx" << QList<int>{4};
    // In UTF-8 the capital umlaut is two bytes, so folding has to lower characters and not single
    // bytes.
    QTest::newRow("lower-cased umlaut") << QString::fromUtf8("ärz") << QList<int>{3};
    QTest::newRow("whole row") << "cd" << QList<int>{1};
    QTest::newRow("longer than any row") << "abcdefghijkl" << QList<int>{};
}

void TestListModels::foldedNamesMatchWithinRows()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, rows);
    FoldedNames names;
    for (const char *name : {"Ab", "cd", "", "\xc3\x84rzte TV", "xabx", "ab"})
        names.append(QString::fromUtf8(name));
    // matching() is given text that is already folded, the same way as the stored names; "Ab" is
    // found by "ab" only because both sides went through it.
    const std::vector<int> found = names.matching(FoldedNames::fold(text));
    QCOMPARE(QList<int>(found.begin(), found.end()), rows);
    // Dropping and adding rows keeps every row's text in place.
    names.erase(1, 2);
    names.prepend(QStringLiteral("BC"));
    // name() gives a view of bytes, so the helper copies them into a QString by length.
    const auto name = [&names](int row) {
        const std::string_view bytes = names.name(row);
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    };
    QCOMPARE(names.count(), 5);
    QCOMPARE(name(0), "bc");
    QCOMPARE(name(1), "ab");
    QCOMPARE(name(2), QString::fromUtf8("\xc3\xa4rzte tv"));
}

void TestListModels::rowsHandOverTheirRecords()
{
    const std::string live = liveChannelText("1", "One", "5");
    ChannelListModel channels;
    channels.show(
        std::make_shared<const std::vector<ChannelLive>>(readChannelLiveList("[" + live + "]")));
    ModelChanges channelChanges(&channels);
    const RecordHandle channel = channels.record(0);
    // Writing the record out again must give the received text unchanged.
    QCOMPARE(QString::fromStdString(dumpJson(channel.get<ChannelLive>()->toJson())),
             QString::fromStdString(live));
    // Asking a handle for another record type gives nothing; this is how callers tell the kinds
    // apart.
    QVERIFY(!channel.get<ChannelMovie>());
    QCOMPARE(channel.value("epg_channel_id").toString(), rawGuideId);
    QCOMPARE(channel.value("stream_id").toString(), "5");
    // An unknown key gives an invalid value, while a known field that was not sent, such as
    // container_extension below, reads as null.
    QVERIFY(!channel.value("no such key").isValid());

    ChannelListModel movies;
    movies.show(std::make_shared<const std::vector<ChannelMovie>>(
        readChannelMovieList(R"([{"name": "Heat", "rating": 7.0}])")));
    ModelChanges movieChanges(&movies);
    // The rating keeps the text it was sent with: 7.0 does not become 7.
    QCOMPARE(movies.record(0).value("rating").toString(), "7.0");
    QVERIFY(movies.record(0).value("container_extension").isNull());
    QCOMPARE(columnOf(&movies, "container_extension"), QStringList({""}));

    WatchingListModel watching;
    watching.follow(std::make_shared<const std::vector<WatchingModel>>(
        std::vector{WatchingModel("9", "", "Pilot", 90, 600, "http://h/series/u/p/9.mp4")}));
    ModelChanges watchingChanges(&watching);
    QCOMPARE(watching.record(0).value("sliderValue").toDouble(), 90.0);
    QCOMPARE(watching.record(0).value("title").toString(), "Pilot");

    // The casts give the three pointers one type, without which the braced list could not be
    // deduced. Each model holds one row, so -1 and 1 lie just outside on either side.
    for (const RecordListModel *model : {static_cast<const RecordListModel *>(&channels),
                                         static_cast<const RecordListModel *>(&movies),
                                         static_cast<const RecordListModel *>(&watching)}) {
        QVERIFY(!model->record(-1).valid());
        QVERIFY(!model->record(1).valid());
    }
    QVERIFY(!RecordHandle().value("name").isValid());
}

// A name longer than a line is cut where views show it, but handed over and
// searched whole.
void TestListModels::longNamesShownCutButSearchedWhole()
{
    // Each x is one byte, so the cut falls exactly between the last x and "Tail".
    const QString name = QString(kShownLineBytes, u'x') + u"Tail"_qs;
    const std::string utf8 = name.toStdString();
    ChannelListModel channels;
    channels.show(lives({name, "Short"}));
    CategoryListModel categories;
    categories.show(std::make_shared<const std::vector<CategoryModel>>(
        readCategoryList(nlohmann::json::array({{{"category_id", "1"}, {"category_name", utf8}},
                                                {{"category_id", "2"}, {"category_name", "Short"}}})
                             .dump())));
    WatchingListModel watching;
    watching.follow(std::make_shared<const std::vector<WatchingModel>>(
        std::vector{WatchingModel("9", "", utf8, 90, 600, "http://h/series/u/p/9.mp4"),
                    WatchingModel("8", "", "Short", 90, 600, "http://h/series/u/p/8.mp4")}));

    // Each kind of list shows its name under a different role, and the cut has to work for all
    // three.
    const std::pair<RecordListModel *, QByteArray> shownAs[] = {
        {&channels, "name"}, {&categories, "category_name"}, {&watching, "title"}};
    for (const auto &[model, role] : shownAs) {
        QCOMPARE(columnOf(model, role),
                 QStringList({QString(kShownLineBytes, u'x') + u"…"_qs, "Short"}));
        QCOMPARE(model->record(0).value(QString::fromLatin1(role)).toString(), name);
        SearchFilter shown;
        shown.setSource(model);
        // "xtail" lies across the cut: its x is the last one shown and the rest is hidden. It is
        // found only if the whole name was folded, not the shortened one.
        shown.setSearch("xtail");
        QCOMPARE(shown.rowCount(), 1);
        QCOMPARE(shown.record(0).value(QString::fromLatin1(role)).toString(), name);
    }
}

// The grid test opens a QQuickWindow, which needs a GUI application, so the guiless main would not
// do here.
QTEST_MAIN(TestListModels)
#include "test_list_models.moc"

pragma ComponentBehavior: Bound

import QtQuick
import Lumaro

// The favourites of the signed-in account in three tabs: a live channel plays
// in the full-screen player, a movie or series opens its details screen.
AppScreen {
    id: root

    objectName: "FavouriteScreen"

    readonly property bool signedIn: AuthBloc.kind === AuthBloc.Success

    // Only the top screen opens one: a double select pushes one screen.
    function _open(screen: Component, args, grid: GridView) {
        if (!Navigator.isActive(root))
            return;
        Navigator.push(screen, args, () => root._cameBack(grid));
    }

    // A card removed meanwhile (a favourite taken back on its details
    // screen): the focus goes to its grid's neighbour, or to the tab.
    function _cameBack(grid: GridView) {
        // An empty grid may have taken the focus back itself: no card holds it.
        if (grid.activeFocus && grid.count > 0)
            return;
        if (grid.count > 0) {
            grid.currentIndex = Math.min(Math.max(grid.currentIndex, 0), grid.count - 1);
            grid.forceActiveFocus();
        } else {
            tabs.focusSelected();
        }
    }

    FavouriteScreenLogic {
        id: logic

        auth: AuthBloc
    }

    Component {
        id: fullVideoScreen

        FullVideoScreen {}
    }
    Component {
        id: movieContent

        MovieContent {}
    }
    Component {
        id: serieContent

        SerieContent {}
    }

    // A page of one tab: its cells `columns` to a row, 10 between and around;
    // up from its first row goes to the selected tab.
    component PageGrid: GridView {
        id: grid

        required property int tab
        required property int columns
        // Width over height of a cell.
        required property real cellShape
        required property CardTabRow tabRow
        required property int selectedTab
        required property bool signedIn

        x: 10
        y: grid.tabRow.y + grid.tabRow.height + 10
        // Each cell has the 10 between columns on its right: the last one's
        // lies in the right margin.
        width: parent.width - 10
        height: parent.height - y
        visible: grid.signedIn && grid.selectedTab === grid.tab
        cellWidth: width / grid.columns
        cellHeight: (cellWidth - 10) / grid.cellShape + 10
        bottomMargin: 10
        clip: true
        currentIndex: 0
        Keys.onUpPressed: event => {
            if (grid.currentIndex < grid.columns)
                grid.tabRow.focusSelected();
            else
                event.accepted = false;
        }
    }

    // Movies or series as poster cards, five to a row; a chosen card opens
    // its details screen with its id and record.
    component PosterPage: PageGrid {
        id: page

        required property string pictureRole
        required property string idRole
        required property Component details
        required property string idProperty
        required property string recordProperty

        // A card chosen: its details screen with the arguments it takes.
        signal openRequested(Component screen, var args)

        columns: 5
        cellShape: 0.7
        // Spelt out: inside an inline component the delegate is not made one.
        delegate: Component {
            CardChannelMovieItem {
                id: card

                required property int index
                required property var model

                width: page.cellWidth - 10
                height: page.cellHeight - 10
                title: card.model.name
                picture: card.model[page.pictureRole]
                // Cells taller than half the window: the focused one is brought
                // wholly into view.
                onActiveFocusChanged: {
                    if (card.activeFocus)
                        page.positionViewAtIndex(card.index, GridView.Contain);
                }
                onClicked: {
                    page.currentIndex = card.index;
                    const args = {};
                    args[page.idProperty] = card.model[page.idRole];
                    args[page.recordProperty] = page.model.record(card.index);
                    page.openRequested(page.details, args);
                }
            }
        }
    }

    AppBarFav {
        id: appBar

        objectName: "favouriteTitleBar"
        width: parent.width
    }

    CardTabRow {
        id: tabs

        objectName: "favouriteTabs"
        y: appBar.height
        width: parent.width
        labels: ["Live", "Movies", "Series"]
        selected: logic.selectedTab
        onChosen: index => logic.selectedTab = index
    }

    PageGrid {
        id: liveGrid

        objectName: "favouriteLives"
        tab: FavouriteScreenLogic.Live
        tabRow: tabs
        selectedTab: logic.selectedTab
        signedIn: root.signedIn
        columns: 3
        cellShape: 6
        model: FavoritesCubit.lives
        delegate: CardLiveItem {
            id: channel

            required property int index
            required property string name

            width: liveGrid.cellWidth - 10
            height: liveGrid.cellHeight - 10
            title: channel.name
            onClicked: {
                liveGrid.currentIndex = channel.index;
                const link = logic.liveLink(FavoritesCubit.lives.record(channel.index));
                if (link !== "")
                    root._open(fullVideoScreen, {
                            "link": link,
                            "title": channel.name,
                            "isLive": true
                        }, liveGrid);
            }
        }
    }

    PosterPage {
        id: movieGrid

        objectName: "favouriteMovies"
        tab: FavouriteScreenLogic.Movies
        tabRow: tabs
        selectedTab: logic.selectedTab
        signedIn: root.signedIn
        model: FavoritesCubit.movies
        pictureRole: "stream_icon"
        idRole: "stream_id"
        details: movieContent
        idProperty: "streamId"
        recordProperty: "movie"
        onOpenRequested: (screen, args) => root._open(screen, args, movieGrid)
    }
    PosterPage {
        id: seriesGrid

        objectName: "favouriteSeries"
        tab: FavouriteScreenLogic.Series
        tabRow: tabs
        selectedTab: logic.selectedTab
        signedIn: root.signedIn
        model: FavoritesCubit.series
        pictureRole: "cover"
        idRole: "series_id"
        details: serieContent
        idProperty: "seriesId"
        recordProperty: "serie"
        onOpenRequested: (screen, args) => root._open(screen, args, seriesGrid)
    }
}

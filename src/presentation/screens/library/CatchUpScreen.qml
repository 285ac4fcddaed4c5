pragma ComponentBehavior: Bound

import QtQuick
import Lumaro

// The continue-watching history in two tabs, each a sideways row of cards;
// a chosen card plays again, and the position reached moves it to the front.
AppScreen {
    id: root

    objectName: "CatchUpScreen"

    // Only the top screen opens one: a double select pushes one player.
    function _replay(tab: int, row: int) {
        if (!Navigator.isActive(root))
            return;
        const opening = logic.replay(tab, row);
        if (!opening.link)
            return;
        resumeChoice.ask(opening.resumePosition, startPosition => {
                if (Navigator.isActive(root))
                    Navigator.push(fullVideoScreen, {
                            "link": opening.link,
                            "title": opening.title,
                            "isLive": false,
                            "startPosition": startPosition
                        }, result => logic.finished(result));
            });
    }

    CatchUpScreenLogic {
        id: logic

        watching: WatchingCubit
        // The replayed card moved: the focus follows it from the old place,
        // or from wherever the change left it.
        onMovedToFront: tab => {
            const row = tab === CatchUpScreenLogic.Movies ? movieRow : seriesRow;
            // Lost with the card's old cell, or still in the row.
            const follows = row.activeFocus || !root.activeFocus || root.Window.activeFocusItem === root;
            if (row.count === 0)
                return;
            row.currentIndex = 0;
            row.positionViewAtBeginning();
            if (follows && Navigator.isActive(root))
                row.forceActiveFocus();
        }
    }

    Component {
        id: fullVideoScreen

        FullVideoScreen {}
    }

    DialogResumeChoice {
        id: resumeChoice
    }

    // The entries of one tab, most recently watched first, 10 at both ends and
    // between cards, below the tabs; up goes to the selected tab.
    component EntryRow: ListView {
        id: row

        required property int tab
        required property CardTabRow tabRow
        required property int selectedTab

        // A card chosen, by its row.
        signal chosen(int index)

        y: row.tabRow.y + row.tabRow.height + Sizing.h(8)
        width: parent.width
        height: Sizing.h(60)
        visible: row.selectedTab === row.tab
        orientation: ListView.Horizontal
        spacing: 10
        leftMargin: 10
        rightMargin: 10
        clip: true
        currentIndex: 0
        Keys.onUpPressed: row.tabRow.focusSelected()
        // Spelt out: inside an inline component the delegate is not made one.
        delegate: Component {
            CardMovieContinueWatch {
                id: card

                required property int index
                required title
                required image
                required sliderValue
                required durationStrm

                height: row.height
                // Centred, so that its neighbours show and the arrows reach them.
                onActiveFocusChanged: {
                    if (card.activeFocus)
                        row.positionViewAtIndex(card.index, ListView.Center);
                }
                onClicked: {
                    row.currentIndex = card.index;
                    row.chosen(card.index);
                }
            }
        }
    }

    AppBarCatchUp {
        id: appBar

        objectName: "catchUpTitleBar"
        width: parent.width
        onClearRequested: logic.clear()
    }

    CardTabRow {
        id: tabs

        objectName: "catchUpTabs"
        y: appBar.height
        width: parent.width
        labels: ["Movies", "Series"]
        selected: logic.selectedTab
        onChosen: index => logic.selectedTab = index
    }

    EntryRow {
        id: movieRow

        objectName: "catchUpMovies"
        tab: CatchUpScreenLogic.Movies
        tabRow: tabs
        selectedTab: logic.selectedTab
        model: WatchingCubit.movies
        onChosen: index => root._replay(CatchUpScreenLogic.Movies, index)
    }
    EntryRow {
        id: seriesRow

        objectName: "catchUpSeries"
        tab: CatchUpScreenLogic.Series
        tabRow: tabs
        selectedTab: logic.selectedTab
        model: WatchingCubit.series
        onChosen: index => root._replay(CatchUpScreenLogic.Series, index)
    }
}

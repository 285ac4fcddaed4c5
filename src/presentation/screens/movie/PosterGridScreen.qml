import QtQuick
import QtQuick.Controls
import Lumaro

// What the movie and series grids share: the streams of one category of
// ChannelsBloc five to a row as poster cards, filtered by the title bar's
// search, the back-to-top button and the details screen of a chosen card. The
// title bar lies over the grid's header slot (it scrolls away with the grid):
// inside the grid, a search that removes the current cell would take the
// focus from the search field.
AppScreen {
    id: root

    required property string categoryId
    // ChannelsBloc.Movies or ChannelsBloc.Series, and its success state.
    required property int section
    required property int successKind
    required property Component appBar
    // The model's roles of a card's picture and of the id handed on.
    required property string pictureRole
    required property string idRole
    // The details screen, given the id and the record of the chosen card.
    required property Component details
    required property string idProperty
    required property string recordProperty
    property real headerHeight: 56
    // Room above the title bar in the grid's header; it scrolls away with it.
    property real headerTop: 0
    // Where the grid's header starts on the screen.
    readonly property real headerY: titleBar.headerY
    property real gridLeft: 10
    property real gridRight: 10
    property real gridTop: 10
    property real gridBottom: 80
    // This screen's own search over the holder's list.
    readonly property SearchFilter channels: SearchFilter {
        source: ChannelsBloc.channels
    }
    readonly property bool showsList: ChannelsBloc.kind === root.successKind

    // Only the top screen opens one: a double select pushes one details screen.
    // The record is the source row's: record(row) looks past the search.
    function open(row: int, id: string) {
        if (!Navigator.isActive(root))
            return;
        const args = {};
        args[root.idProperty] = id;
        args[root.recordProperty] = root.channels.record(row);
        Navigator.push(root.details, args, null);
    }

    // The results show from their first row: the grid keeps the number of its
    // current cell across the model's reset.
    function search(text: string) {
        grid.currentIndex = 0;
        root.channels.search = text;
    }

    Component.onCompleted: ChannelsBloc.getChannels(root.categoryId, root.section)

    BusyIndicator {
        objectName: "channelsLoading"
        anchors.centerIn: parent
        visible: ChannelsBloc.kind === ChannelsBloc.Loading
        running: visible
    }
    Text {
        objectName: "channelsFailed"
        anchors.centerIn: parent
        visible: ChannelsBloc.kind === ChannelsBloc.Failure
        text: "Failed to load data..."
        color: MyThemApp.textColor
        font: MyThemApp.titleLarge
    }

    ScreenGrid {
        id: grid

        // The bottom of the title bar's slot, in content coordinates.
        readonly property real headerBottom: (grid.headerItem ? grid.headerItem.y : 0) + root.headerTop + root.headerHeight

        objectName: "posterGrid"
        screen: root
        x: root.gridLeft
        // Five cells, each with the 10 between columns on its right: the last
        // one's lies in the right margin.
        width: parent.width - root.gridLeft - root.gridRight + 10
        height: parent.height
        // Another section's list, which the shared holder may still hold, is
        // never drawn.
        visible: root.showsList
        model: root.showsList ? root.channels : null
        // Cells are made only as they come into view. Cells made ahead of
        // the view are made asynchronously, and a search that changes the
        // list while one is under way makes the view warn of an index out of
        // range; each would also fetch its poster.
        cacheBuffer: 0
        bottomMargin: root.gridBottom
        cellWidth: width / 5
        cellHeight: (cellWidth - 10) / 0.7 + 10
        header: Item {
            width: grid.width // qmllint disable unqualified
            height: root.headerTop + root.headerHeight + root.gridTop // qmllint disable unqualified
        }
        delegate: CardChannelMovieItem {
            required property int index
            required property var model

            width: grid.cellWidth - 10 // qmllint disable unqualified
            height: grid.cellHeight - 10 // qmllint disable unqualified
            title: model.name
            picture: model[root.pictureRole] // qmllint disable unqualified
            // Cells taller than half the window: the focused one is brought
            // wholly into view.
            onActiveFocusChanged: {
                if (activeFocus)
                    grid.positionViewAtIndex(index, GridView.Contain); // qmllint disable unqualified
            }
            onClicked: {
                grid.currentIndex = index; // qmllint disable unqualified
                root.open(index, model[root.idRole]);
            }
        }
    }

    GridTitleBar {
        id: titleBar

        grid: grid
        headerTop: root.headerTop
        width: root.width
        height: root.headerHeight
        sourceComponent: root.appBar
        onSearched: text => root.search(text)
    }

    BackToTopButton {
        grid: grid
        // The button follows the direction of the scroll while any of the
        // title bar is in view; past it, scrolling within the grid changes nothing.
        followsScrollAbove: grid.headerBottom
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        // Out past the last column: Right at a row's end reaches it.
        anchors.rightMargin: root.gridRight / 2
    }
}

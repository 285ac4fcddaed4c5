import QtQuick
import QtQuick.Controls
import Lumaro

// What the three category screens share: the title bar over the grid's header
// (it scrolls away with the grid), the categories of the section's holder
// filtered by the search, the back-to-top button and the banner. The title
// bar lies over the header's place instead of inside the grid: the grid hands
// the focus to its new current cell when a search removes the old one, which
// would take it from the search field while the user types.
AppScreen {
    id: root

    // The section's category holder (LiveCatyBloc, ...) and its state prefix.
    required property CatyBloc bloc
    required property Component appBar
    property real headerHeight: 56
    property real cellRatio: 4.8
    property real gridLeft: 10
    property real gridTop: 0
    property real gridRight: 10
    property real gridBottom: 80
    property bool hasBanner: true
    property bool bannerShown: true
    // This screen's own search over the holder's list.
    readonly property SearchFilter categories: SearchFilter {
        source: root.bloc.categories
    }

    // A category was chosen.
    signal chosen(string categoryId)

    // The results show from their first row: the grid keeps the number of its
    // current cell across the model's reset.
    function search(text: string) {
        grid.currentIndex = 0;
        root.categories.search = text;
    }


    BusyIndicator {
        objectName: "categoriesLoading"
        anchors.centerIn: parent
        visible: root.bloc.kind === CatyBloc.Loading
        running: visible
    }
    Text {
        objectName: "categoriesFailed"
        anchors.centerIn: parent
        visible: root.bloc.kind === CatyBloc.Initial
        text: "Failed to load data..."
        color: MyThemApp.textColor
        font: MyThemApp.titleLarge
    }
    LoadFailure {
        objectName: "categoriesLoadFailure"
        anchors.centerIn: parent
        screen: root
        list: grid
        visible: root.bloc.kind === CatyBloc.Failure
        onRetried: root.bloc.getCategories()
    }

    ScreenGrid {
        id: grid

        objectName: "categoriesGrid"
        screen: root
        anchors.fill: parent
        visible: root.bloc.kind === CatyBloc.Success
        leftMargin: root.gridLeft
        rightMargin: root.gridRight
        // The last row scrolls clear of the banner.
        bottomMargin: Math.max(root.gridBottom, banner.visible && banner.showsPicture ? banner.height + 10 : 0)
        cellWidth: (width - root.gridLeft - root.gridRight) / 3
        cellHeight: (cellWidth - 10) / root.cellRatio + 10
        model: root.categories
        header: Item {
            width: grid.width - root.gridLeft - root.gridRight // qmllint disable unqualified
            height: root.headerHeight + root.gridTop // qmllint disable unqualified
        }
        delegate: CardLiveItem {
            required property int index
            required property string category_id
            required property string category_name

            width: grid.cellWidth - 10 // qmllint disable unqualified
            height: grid.cellHeight - 10 // qmllint disable unqualified
            title: category_name
            onClicked: root.chosen(category_id) // qmllint disable unqualified
        }
    }

    GridTitleBar {
        grid: grid
        width: root.width
        height: root.headerHeight
        sourceComponent: root.appBar
        onSearched: text => root.search(text)
    }

    RandomImageBanner {
        id: banner

        objectName: "categoriesBanner"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.hasBanner && root.bannerShown
        onCloseRequested: root.bannerShown = false
    }

    // The button follows the direction of the last scroll.
    BackToTopButton {
        grid: grid
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
    }
}

import QtQuick
import Lumaro

// A title bar laid over a grid's header slot instead of inside the grid: the
// grid hands the focus to its new current cell when a search removes the old
// one, which would take it from the search field while the user types. It
// scrolls away with the grid; reached by the arrows while scrolled away, the
// grid goes back to its start.
Loader {
    id: root

    required property GridView grid
    // Room above the bar in the grid's header.
    property real headerTop: 0
    // Where the grid's header starts on the screen.
    readonly property real headerY: root.grid.headerItem ? root.grid.headerItem.y - root.grid.contentY : 0

    // The whole text of the bar's search on every change.
    signal searched(string text)

    objectName: "titleBar"
    x: 0
    y: root.headerY + root.headerTop
    onActiveFocusChanged: {
        if (root.activeFocus && root.y < 0)
            root.grid.positionViewAtBeginning();
    }

    Connections {
        target: root.item
        ignoreUnknownSignals: true

        function onSearched(text: string) {
            root.searched(text);
        }
    }
}

import QtQuick
import Lumaro

// The series screens' title bar: sizes follow the window, a top margin of
// the caller's, nothing below.
Item {
    id: root

    required property real topMargin
    property alias hasSearch: bar.hasSearch
    property alias favorite: bar.favorite
    property alias hasFavoriteAction: bar.hasFavoriteAction

    signal searched(string text)
    signal favoriteToggled

    implicitHeight: bar.implicitHeight + root.topMargin

    AppBar {
        id: bar

        anchors.fill: parent
        anchors.topMargin: root.topMargin
        focus: true
        hasSearch: false
        logoSize: Sizing.w(4)
        dividerHeight: Sizing.h(8)
        pictureHeight: Sizing.h(9)
        sectionPicture: "qrc:/Lumaro/assets/images/clapperboard.png"
        onSearched: text => root.searched(text)
        onFavoriteToggled: root.favoriteToggled()
    }
}

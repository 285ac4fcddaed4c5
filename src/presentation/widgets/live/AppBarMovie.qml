import QtQuick
import Lumaro

// The movie screens' title bar, 15 above and below unless told.
Item {
    id: root

    property real margin: 15
    property alias hasSearch: bar.hasSearch
    property alias favorite: bar.favorite
    property alias hasFavoriteAction: bar.hasFavoriteAction

    signal searched(string text)
    signal favoriteToggled

    implicitHeight: bar.implicitHeight + 2 * root.margin

    AppBar {
        id: bar

        anchors.fill: parent
        anchors.topMargin: root.margin
        anchors.bottomMargin: root.margin
        focus: true
        hasSearch: false
        sectionPicture: "qrc:/Lumaro/assets/images/film-reel.png"
        onSearched: text => root.searched(text)
        onFavoriteToggled: root.favoriteToggled()
    }
}

import QtQuick
import Lumaro

// The movie screens' title bar, 15 above and below.
AppBar {
    focus: true
    hasSearch: false
    topMargin: 15
    bottomMargin: 15
    sectionPicture: "qrc:/Lumaro/assets/images/film-reel.png"
}

import QtQuick
import Lumaro

// The favourites screen's title bar.
AppBarLibrary {
    title: "Favourites"
    iconCode: 0xF004
}

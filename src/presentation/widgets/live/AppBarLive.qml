import QtQuick
import Lumaro

// The live screens' title bar: always a search, white search text.
AppBar {
    sectionPicture: "qrc:/Lumaro/assets/images/live-stream.png"
}

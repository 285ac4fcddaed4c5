import QtQuick
import Lumaro

// The series screens' title bar: sizes follow the window, a top margin of
// the caller's, nothing below.
AppBar {
    focus: true
    hasSearch: false
    logoSize: Sizing.w(4)
    dividerHeight: Sizing.h(8)
    pictureHeight: Sizing.h(9)
    sectionPicture: "qrc:/Lumaro/assets/images/clapperboard.png"
}

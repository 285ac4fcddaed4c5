import QtQuick
import Lumaro

// The background of a control the remote can reach. Focused, it is the focus
// fill with a light ring around it: the ring tells it apart from red controls
// and dark screens, the fill from light ones.
Rectangle {
    property bool marked: false
    property color restColor: "transparent"
    // Without the fill, the ring alone marks a control over a picture.
    property bool filled: true

    objectName: "focusMark"
    color: marked && filled ? Colors.focus : restColor
    border.width: marked ? 3 : 0
    border.color: Colors.focusRing
}

import QtQuick
import Lumaro

// The red frame of the control that has the keyboard focus.
Rectangle {
    id: root

    required property Item control

    color: "transparent"
    border.color: Colors.focus
    border.width: 3
    radius: 4
    visible: root.control.activeFocus
}

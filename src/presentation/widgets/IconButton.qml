import QtQuick
import QtQuick.Templates as T
import Lumaro

// A round icon button that the arrow keys can reach.
T.AbstractButton {
    id: root

    property int iconCode
    property bool regular: false
    property color iconColor: Colors.text
    // In screen-scaled points.
    property real iconSize: 18

    implicitWidth: Math.round(Sizing.sp(root.iconSize)) + 2 * padding
    implicitHeight: implicitWidth
    padding: 8
    focusPolicy: Qt.StrongFocus

    contentItem: FaIcon {
        code: root.iconCode
        regular: root.regular
        size: root.iconSize
        color: root.iconColor
    }

    background: Rectangle {
        radius: width / 2
        color: root.activeFocus ? Colors.focus : (root.down ? Qt.rgba(1, 1, 1, 0.2) : "transparent")
    }
}

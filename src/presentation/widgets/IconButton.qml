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
        // A red or blue icon would vanish in the focus fill.
        color: root.activeFocus ? Colors.text : root.iconColor
    }

    background: FocusMark {
        radius: width / 2
        marked: root.activeFocus
        restColor: (root.down ? Qt.rgba(1, 1, 1, 0.2) : "transparent")
    }
}

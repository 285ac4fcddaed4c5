import QtQuick
import QtQuick.Templates as T
import Lumaro

// A flat button of text with an optional icon before it.
T.AbstractButton {
    id: root

    property int iconCode: 0
    property color color: Colors.text
    property font labelFont: MyThemApp.titleSmall

    implicitWidth: content.implicitWidth + 2 * padding
    implicitHeight: content.implicitHeight + 2 * padding
    padding: 6
    focusPolicy: Qt.StrongFocus

    contentItem: Row { // qmllint disable deferred-property-id
        id: content

        spacing: 6

        FaIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.iconCode !== 0
            code: root.iconCode
            size: 14
            color: root.activeFocus ? Colors.text : root.color
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            color: root.activeFocus ? Colors.text : root.color
            font: root.labelFont
        }
    }

    background: FocusMark {
        radius: 5
        marked: root.activeFocus
        restColor: "transparent"
    }
}

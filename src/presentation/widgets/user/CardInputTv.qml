pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumaro

// One input of the TV sign-in: a white box with a red border while selected.
// Only the selected input takes typing; a tap selects it.
Rectangle {
    id: root

    property alias input: field
    property alias text: field.text
    property alias hint: field.placeholderText
    property alias echoMode: field.echoMode
    property alias inputFocus: field.focus
    readonly property bool inputFocused: field.activeFocus
    property int iconCode
    property bool selected: false

    signal tapped

    implicitWidth: 300
    implicitHeight: 50
    radius: 10
    color: "white"
    border.width: 3
    border.color: root.selected ? Colors.accent : "transparent"

    TapHandler {
        onTapped: root.tapped()
    }

    TextField {
        id: field

        anchors.left: parent.left
        anchors.right: icon.left
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 10
        readOnly: !root.selected
        // Far beyond any account's texts; a longer text only stalls the
        // layout at every key.
        maximumLength: 256
        topPadding: 0
        bottomPadding: 0
        verticalAlignment: TextInput.AlignVCenter
        color: "black"
        font: MyThemApp.titleSmall
        placeholderTextColor: "grey"
        passwordCharacter: "•"
        cursorDelegate: Rectangle {
            width: 2
            color: Colors.accent
            visible: field.activeFocus && !field.readOnly
        }
        background: null
        EnterKey.type: Qt.EnterKeyNext
        onPressed: root.tapped()
    }

    FaIcon {
        id: icon

        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        code: root.iconCode
        size: 18
        color: Colors.accent
    }
}

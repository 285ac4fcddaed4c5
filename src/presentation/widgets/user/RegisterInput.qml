import QtQuick
import QtQuick.Controls
import Lumaro

// One input of the sign-in screen: grey hint, white bold text, a small red
// icon at its right.
TextField {
    id: root

    property int iconCode

    color: MyThemApp.textColor
    font: MyThemApp.titleMedium
    placeholderTextColor: Colors.muted
    passwordCharacter: "•"
    rightPadding: icon.width + 16
    selectByMouse: true
    // Far beyond any account's texts; a longer text only stalls the layout
    // at every key.
    maximumLength: 256

    FaIcon {
        id: icon

        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        code: root.iconCode
        size: 14
        color: Colors.accent
    }
}

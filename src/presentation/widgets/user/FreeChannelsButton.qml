import QtQuick
import QtQuick.Templates as T
import Lumaro

// "FREE CHANNELS": dark text on light grey, opens the free channel list.
T.AbstractButton {
    id: root

    implicitHeight: 50
    focusPolicy: Qt.StrongFocus
    text: "FREE CHANNELS"
    onClicked: Navigator.pushNamed("/channel-list")

    contentItem: Text {
        text: root.text
        color: root.activeFocus ? Colors.text : Colors.lightText
        font: MyThemApp.titleSmall
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: FocusMark {
        radius: 5
        marked: root.activeFocus
        restColor: Colors.light
    }
}

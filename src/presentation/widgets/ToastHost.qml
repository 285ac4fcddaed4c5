import QtQuick
import Lumaro

// Draws the window's floating notice (Toast) at the top or the bottom.
Item {
    id: root

    Rectangle {
        id: card

        objectName: "toastCard"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Toast.atTop ? 24 : root.height - height - 24
        width: Math.min(root.width - 32, Math.max(320, content.implicitWidth + 32))
        height: content.implicitHeight + 24
        radius: 10
        color: "transparent"
        border.color: Toast.accentColor
        border.width: 2
        opacity: Toast.shown ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation {
                duration: 200
            }
        }

        Row {
            id: content

            anchors.centerIn: parent
            spacing: 12

            FaIcon {
                anchors.verticalCenter: parent.verticalCenter
                code: 0xF06A
                size: 20
                color: Toast.accentColor
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4

                Text {
                    objectName: "toastTitle"
                    text: Toast.title
                    color: Colors.text
                    font: MyThemApp.titleMedium
                }
                Text {
                    objectName: "toastMessage"
                    text: Toast.message
                    color: Colors.text
                    font: MyThemApp.bodyMedium
                }
            }
        }
    }
}

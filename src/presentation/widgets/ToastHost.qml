import QtQuick
import Lumaro

// Draws the window's floating notice (Toast) at the top or the bottom. At the
// bottom it stays clear of the focused control: a notice must not hide the
// button the user is about to press again.
Item {
    id: root

    function bottomClearOf(focused: Item, cardHeight: real): real {
        const bottom = root.height - cardHeight - 24;
        if (!focused)
            return bottom;
        const top = focused.mapToItem(root, 0, 0).y;
        const coversIt = top < bottom + cardHeight && top + focused.height > bottom;
        return coversIt ? Math.max(24, top - cardHeight - 12) : bottom;
    }

    Rectangle {
        id: card

        objectName: "toastCard"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Toast.atTop ? 24 : root.bottomClearOf(root.Window.activeFocusItem, height)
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

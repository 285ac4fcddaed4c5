import QtQuick
import Lumaro

// How much of a movie or an episode the user has seen: a red part and a grey
// part side by side along the bottom of a picture or button, and "Watched"
// with a check in its top corner once seen to the end. Meant to fill the
// picture or button it lies over.
Item {
    id: root

    // 0..1 of the stream seen.
    property real share: 0
    property bool watched: false
    property real radius: 0

    Row {
        objectName: "progressBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 3

        Rectangle {
            objectName: "progressSeen"
            width: parent.width * root.share
            height: parent.height
            color: Colors.accent
        }
        Rectangle {
            width: parent.width * (1 - root.share)
            height: parent.height
            color: Colors.grey
        }
    }
    Rectangle {
        objectName: "watchedMark"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: Math.max(4, root.radius / 2)
        visible: root.watched
        width: watchedRow.implicitWidth + 12
        height: watchedRow.implicitHeight + 6
        radius: height / 2
        color: Qt.rgba(0, 0, 0, 0.6)

        Row {
            id: watchedRow

            anchors.centerIn: parent
            spacing: 4

            FaIcon {
                anchors.verticalCenter: parent.verticalCenter
                code: 0xF00C
                size: 12
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Watched"
                color: Colors.text
                font: MyThemApp.styled(12, Font.Bold)
            }
        }
    }
}

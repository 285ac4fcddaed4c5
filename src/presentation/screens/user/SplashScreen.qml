import QtQuick

Item {
    id: root

    Text {
        anchors.centerIn: parent
        color: "white"
        font.pixelSize: 48
        text: "Lumaro"
    }
}

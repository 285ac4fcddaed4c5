import QtQuick
import Lumaro

// The backdrop pictures of a movie or series over the whole screen, one after
// another every 5 seconds while the backdrop is on screen, under a gradient
// that keeps the text in front readable.
Item {
    id: root

    property list<string> pictures
    // Fixed by the first list with pictures, which may come after the
    // backdrop is made: the page's values arrive one by one.
    property bool isNotEmpty: false
    property int sizeList: 0
    property int index: 0
    readonly property bool cycling: cycle.running

    function _takePictures() {
        if (root.isNotEmpty)
            return;
        root.isNotEmpty = root.pictures.length > 0;
        root.sizeList = root.pictures.length;
    }

    Component.onCompleted: root._takePictures()
    onPicturesChanged: root._takePictures()

    Timer {
        id: cycle

        interval: 5000
        repeat: true
        running: root.isNotEmpty && root.visible
        onTriggered: root.index = (root.index + 1) % root.sizeList
    }

    // The picture shown stays until the next one is delivered.
    WebImage {
        id: shown

        objectName: "backdropImage"
        anchors.fill: parent
        visible: root.isNotEmpty
        fillMode: Image.PreserveAspectCrop
    }
    WebImage {
        id: incoming

        anchors.fill: parent
        visible: false
        address: root.isNotEmpty ? root.pictures[root.index] : ""
        fillMode: Image.PreserveAspectCrop
        onStatusChanged: {
            if (incoming.status === Image.Ready)
                shown.address = incoming.address;
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: root.isNotEmpty
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Qt.rgba(Colors.backgroundEnd.r, Colors.backgroundEnd.g, Colors.backgroundEnd.b, 0.5)
            }
            GradientStop {
                position: 1
                color: Colors.backgroundStart
            }
        }
    }
}

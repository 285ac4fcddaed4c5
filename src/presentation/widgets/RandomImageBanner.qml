import QtQuick
import Lumaro

// A banner with one of the fixed banner pictures, chosen at random when the
// banner is made, and a close button. Redraws of its screen keep the picture:
// each would fetch it again. Hiding the banner is the screen's business:
// `closeRequested` asks for it.
Item {
    id: root

    readonly property url pictureAddress: BannerPictures.randomPicture()
    // Its picture is there: without one the banner shows nothing, and a
    // screen need not keep room for it.
    readonly property bool showsPicture: picture.visible

    signal closeRequested

    implicitWidth: Sizing.w(60)
    implicitHeight: 100

    Image {
        id: picture

        objectName: "bannerPicture"
        anchors.fill: parent
        anchors.topMargin: 10
        // Banner pictures stay out of the disk cache, and one that cannot be
        // loaded shows nothing, quietly.
        source: "image://quiet/" + encodeURIComponent(root.pictureAddress)
        asynchronous: true
        fillMode: Image.PreserveAspectFit
        horizontalAlignment: Image.AlignHCenter
        verticalAlignment: Image.AlignTop
        visible: status === Image.Ready && implicitWidth > 0
    }

    IconButton {
        objectName: "bannerClose"
        // Over the picture's top right corner. Without a picture the banner
        // shows nothing at all: a lone close mark would close nothing seen.
        visible: picture.visible
        x: picture.x + (picture.width + picture.paintedWidth) / 2 - width
        y: picture.y + 1
        iconCode: 0xF00D
        iconColor: Colors.closeIcon
        iconSize: 14
        padding: 4
        onClicked: root.closeRequested()
    }
}

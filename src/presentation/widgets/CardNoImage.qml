import QtQuick
import Lumaro

// Stands where a network picture is missing or failed.
Rectangle {
    color: Colors.boxCentre

    Image {
        anchors.centerIn: parent
        width: Sizing.sp(30)
        height: width
        source: "qrc:/Lumaro/assets/images/icon.png"
        sourceSize.width: width
        sourceSize.height: height
        fillMode: Image.PreserveAspectFit
    }
}

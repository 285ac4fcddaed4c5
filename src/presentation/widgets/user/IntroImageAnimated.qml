import QtQuick
import Lumaro

// The intro picture drifting 140 pixels one way and back, a leg every 27.4
// seconds, for as long as it is shown. The half-screen variant carries a red
// tint, the logo and the title.
Item {
    id: root

    property bool fullScreen: false
    readonly property real drift: 140
    readonly property alias running: motion.running

    implicitWidth: Sizing.width
    implicitHeight: root.fullScreen ? Sizing.height : Sizing.height / 2
    clip: true

    Image {
        id: picture

        objectName: "introPicture"
        width: root.width + root.drift
        height: root.height
        source: "qrc:/Lumaro/assets/images/intro h.jpeg"
        sourceSize.width: 1920
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }

    SequentialAnimation {
        id: motion

        running: true
        paused: !root.visible
        loops: Animation.Infinite

        PauseAnimation {
            duration: 400
        }
        NumberAnimation {
            target: picture
            property: "x"
            to: -root.drift
            duration: 27000
        }
        PauseAnimation {
            duration: 400
        }
        NumberAnimation {
            target: picture
            property: "x"
            to: 0
            duration: 27000
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: !root.fullScreen
        opacity: 0.5
        gradient: Gradient {
            orientation: Gradient.Horizontal

            GradientStop {
                position: 0
                color: Colors.accent
            }
            GradientStop {
                position: 1
                color: Colors.accentDark
            }
        }
    }

    Column {
        anchors.centerIn: parent
        visible: !root.fullScreen

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(Sizing.w(40), root.height * 0.7)
            height: width
            source: "qrc:/Lumaro/assets/images/icon.png"
            sourceSize.width: width
            sourceSize.height: height
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "LUMARO"
            color: MyThemApp.textColor
            font: MyThemApp.headlineLarge
        }
    }
}

import QtQuick
import QtQuick.Layouts
import Lumaro

// The settings screen's title bar: logo, title, gear, and the arrow that
// asks to go back one screen.
Item {
    id: root

    signal backRequested

    implicitHeight: bar.implicitHeight

    RowLayout {
        id: bar

        anchors.fill: parent
        spacing: 10

        Image {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            source: "qrc:/Lumaro/assets/images/icon.png"
            sourceSize.width: 40
            sourceSize.height: 40
            fillMode: Image.PreserveAspectFit
        }
        Text {
            text: "Settings"
            color: MyThemApp.textColor
            font: MyThemApp.headlineMedium
        }
        Rectangle {
            Layout.preferredWidth: 1
            Layout.preferredHeight: Sizing.h(8)
            color: Colors.muted
        }
        FaIcon {
            code: 0xF013
            size: 22
        }
        Item {
            Layout.fillWidth: true
        }
        IconButton {
            objectName: "settingsBackButton"
            iconCode: 0xF060
            iconSize: 22
            onClicked: root.backRequested()
        }
    }
}

import QtQuick
import QtQuick.Layouts
import Lumaro

// The entry of the sign-in path on ordinary screens.
AppScreen {
    id: root

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Half the window where there is room; in a short window it gives
        // way, so that the controls below stay inside it.
        IntroImageAnimated {
            objectName: "introImage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 0
            Layout.preferredHeight: implicitHeight
            Layout.maximumHeight: implicitHeight
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: Sizing.w(2)
            Layout.rightMargin: Sizing.w(2)
            Layout.topMargin: Sizing.h(1.5)
            Layout.bottomMargin: Sizing.h(1.5)
            spacing: 6

            Text {
                Layout.fillWidth: true
                Layout.minimumHeight: implicitHeight
                horizontalAlignment: Text.AlignHCenter
                text: FixedAddresses.makerUrl
                color: MyThemApp.textColor
                font.family: MyThemApp.fontFamily
                font.bold: true
                font.pixelSize: Math.max(1, Sizing.w(4))
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                Layout.minimumHeight: implicitHeight
                horizontalAlignment: Text.AlignHCenter
                text: "Enjoy watching your favorite \nwherever and whenever you like".toUpperCase()
                color: MyThemApp.textColor
                font.family: MyThemApp.fontFamily
                font.pixelSize: Math.max(1, Sizing.w(2.5))
            }
            Item {
                Layout.fillHeight: true
            }
            CardTallButton {
                objectName: "addUserButton"
                Layout.fillWidth: true
                Layout.minimumHeight: implicitHeight
                text: "Add User"
                focus: true
                onClicked: Navigator.pushNamed("/register")
            }
            FreeChannelsButton {
                objectName: "freeChannelsButton"
                Layout.fillWidth: true
                Layout.minimumHeight: implicitHeight
            }
            MakerLink {
                objectName: "makerLink"
                Layout.alignment: Qt.AlignHCenter
                Layout.minimumHeight: implicitHeight
            }
        }
    }
}

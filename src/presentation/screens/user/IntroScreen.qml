import QtQuick
import QtQuick.Layouts
import Lumaro

// The entry of the sign-in path on ordinary screens.
AppScreen {
    id: root

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        IntroImageAnimated {
            objectName: "introImage"
            Layout.fillWidth: true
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
                text: "Add User"
                focus: true
                onClicked: Navigator.pushNamed("/register")
            }
            FreeChannelsButton {
                objectName: "freeChannelsButton"
                Layout.fillWidth: true
            }
            MakerLink {
                objectName: "makerLink"
                Layout.alignment: Qt.AlignHCenter
            }
        }
    }
}

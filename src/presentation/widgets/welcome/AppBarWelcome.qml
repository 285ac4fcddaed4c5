import QtQuick
import QtQuick.Layouts
import Lumaro

// The home screen's title bar: logo, title, and while an account is signed
// in the date of the last sign-in state and the account's expiry; the gear
// opens the settings.
Item {
    id: root

    implicitHeight: bar.implicitHeight + 20

    AccountSummary {
        id: account

        auth: AuthBloc
    }

    RowLayout {
        id: bar

        anchors.fill: parent
        anchors.margins: 10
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
            text: "Lumaro"
            color: MyThemApp.textColor
            font: MyThemApp.headlineMedium
        }
        Rectangle {
            Layout.preferredWidth: 1
            Layout.preferredHeight: 40
            color: Colors.muted
        }
        Item {
            Layout.fillWidth: true
        }
        Column {
            visible: account.signedIn

            Text {
                objectName: "welcomeDate"
                text: account.dateLine
                color: MyThemApp.textColor
                font: MyThemApp.titleMedium
            }
            Text {
                objectName: "welcomeExpiration"
                text: account.expirationLine
                color: Colors.muted
                font: MyThemApp.titleSmall
            }
        }
        IconButton {
            objectName: "welcomeSettingsButton"
            iconCode: 0xF013
            iconSize: 22
            onClicked: Navigator.pushNamed("/settings")
        }
    }
}

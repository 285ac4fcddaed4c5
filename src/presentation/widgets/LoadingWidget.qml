import QtQuick
import QtQuick.Controls
import Lumaro

// The loading view: logo, title and, while the account is being checked, a
// progress indicator.
Rectangle {
    id: root

    // Follows the authentication state: checking the account, or failed.
    property bool loading: AuthBloc.kind === AuthBloc.Loading
    property bool failed: AuthBloc.kind === AuthBloc.Failed

    gradient: Colors.kDecorBackground

    Column {
        anchors.centerIn: parent
        spacing: 0

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Sizing.h(22)
            height: width
            source: "qrc:/Lumaro/assets/images/icon.png"
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
        }
        Item {
            width: 1
            height: 10
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Lumaro"
            color: MyThemApp.textColor
            font: MyThemApp.displaySmall
        }
        Item {
            width: 1
            height: 15
            visible: root.loading
        }
        BusyIndicator {
            objectName: "loadingIndicator"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.loading
            running: root.loading
        }
        Item {
            width: 1
            height: 15
            visible: root.loading
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.failed && !root.loading
            text: ""
        }
    }
}

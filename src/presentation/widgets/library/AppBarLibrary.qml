import QtQuick
import QtQuick.Layouts
import Lumaro

// The title bar of the personal library screens: logo, title, divider, the
// screen's icon, and at the right end its buttons and the close chevron.
// AppBarFav and AppBarCatchUp give it their title and icon.
FocusScope {
    id: root

    property string title
    property int iconCode
    // Buttons of the screen's own, before the close chevron.
    default property alias actions: actionRow.data

    implicitHeight: Math.max(40, Sizing.h(8)) + 20

    RowLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 0

        Image {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            source: "qrc:/Lumaro/assets/images/icon.png"
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
        }
        Text {
            Layout.leftMargin: 5
            text: root.title
            color: MyThemApp.textColor
            font: MyThemApp.headlineMedium
        }
        Rectangle {
            Layout.leftMargin: 13
            Layout.rightMargin: 13
            Layout.preferredWidth: 1
            Layout.preferredHeight: Sizing.h(8)
            color: Colors.muted
        }
        FaIcon {
            code: root.iconCode
            size: 20
        }
        Item {
            Layout.fillWidth: true
        }
        Row {
            id: actionRow

            spacing: 8
        }
        IconButton {
            objectName: "libraryClose"
            Layout.leftMargin: 8
            iconCode: 0xF054
            onClicked: Navigator.back()
        }
    }
}

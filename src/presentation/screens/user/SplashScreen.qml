import QtQuick
import Lumaro

AppScreen {
    id: root

    Text {
        anchors.centerIn: parent
        color: MyThemApp.textColor
        font: MyThemApp.headlineLarge
        text: "Lumaro"
    }
}

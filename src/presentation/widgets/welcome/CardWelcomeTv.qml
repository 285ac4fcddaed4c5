import QtQuick
import QtQuick.Templates as T
import Lumaro

// A section tile of the home screen: the section's picture, its title and
// the number of its categories. Pressed by a click or the select key.
T.AbstractButton {
    id: root

    property url picture
    // "24 Channels"
    property string countText
    // Holds the screen's focus when it appears, unless the user has moved it
    // elsewhere already.
    property bool firstFocus: false

    focus: root.firstFocus
    focusPolicy: Qt.StrongFocus
    padding: 5

    contentItem: Item {
        Column {
            anchors.centerIn: parent
            width: parent.width

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Sizing.w(8)
                height: width
                source: root.picture
                sourceSize.width: width
                sourceSize.height: height
                fillMode: Image.PreserveAspectFit
            }
            Item {
                width: 1
                height: Sizing.h(3)
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.text
                color: MyThemApp.textColor
                font: MyThemApp.displaySmall
                elide: Text.ElideRight
            }
            Item {
                width: 1
                height: Sizing.h(1)
            }
            Text {
                objectName: "countLine"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "◍ " + root.countText
                color: Colors.secondaryText
                font: MyThemApp.titleMedium
                elide: Text.ElideRight
            }
        }
    }

    background: FocusMark {
        radius: 30
        marked: root.activeFocus
        restColor: Colors.box
    }
}

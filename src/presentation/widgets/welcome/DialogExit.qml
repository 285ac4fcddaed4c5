import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumaro

// Asked when back is pressed on the home screen, the first screen once
// signed in: "Yes" quits, "No" (focused first) or back stays.
Popup {
    id: root

    component Choice: Button {
        flat: true
        Material.foreground: activeFocus ? Colors.text : Colors.grey

        background: FocusMark {
            marked: parent.activeFocus
            radius: 5
        }
    }

    anchors.centerIn: Overlay.overlay
    width: Math.min(Sizing.width - 40, 420)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 24
    onOpened: no.forceActiveFocus()

    background: Rectangle {
        radius: 16
        color: Colors.box
    }

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.5)
    }

    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        spacing: 16

        Text {
            objectName: "exitQuestion"
            text: "Exit Lumaro?"
            color: MyThemApp.textColor
            font: MyThemApp.headlineSmall
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8

            Choice {
                id: no

                objectName: "exitNo"
                text: "No"
                onClicked: root.close()
            }
            Choice {
                objectName: "exitYes"
                text: "Yes"
                onClicked: Qt.quit()
            }
        }
    }
}

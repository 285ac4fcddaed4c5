import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumaro

// Stored data that could not be opened, and the way out of it. Closing the
// dialog in any other way (Escape, back) is "Not now".
Popup {
    id: root

    required property SavedDataRecovery recovery

    anchors.centerIn: Overlay.overlay
    width: Math.min(Sizing.width - 40, 640)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 24
    onOpened: notNow.forceActiveFocus()
    onClosed: root.recovery.decline()

    background: Rectangle {
        radius: 16
        color: Colors.box
    }

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.5)
    }

    // The popup's only child, which it takes its height from (as its
    // contentItem, the ids inside would defeat the deferred creation).
    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        Text {
            Layout.fillWidth: true
            text: "Saved data could not be opened"
            color: MyThemApp.textColor
            font: MyThemApp.headlineSmall
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "savedDataMessage"
            Layout.fillWidth: true
            text: "Its key is missing or does not fit, or a file cannot be read: nothing you change is saved until this is mended.\n\n" + "If your system keyring is locked, unlock it and start Lumaro again. Otherwise start afresh: you sign in again, favourites and history begin empty, and the files that could not be opened stay in " + root.recovery.folder + "."
            color: MyThemApp.textColor
            font: MyThemApp.bodyMedium
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8

            Button {
                id: notNow

                objectName: "savedDataNotNow"
                text: "Not now"
                flat: true
                Material.foreground: activeFocus ? Colors.text : "grey"
                onClicked: root.close()

                background: FocusMark {
                    marked: parent.activeFocus
                    radius: 5
                }
            }
            Button {
                objectName: "savedDataStartAfresh"
                text: "Start afresh"
                flat: true
                Material.foreground: activeFocus ? Colors.text : Colors.accent
                onClicked: {
                    root.recovery.startAfresh();
                    root.close();
                }

                background: FocusMark {
                    marked: parent.activeFocus
                    radius: 5
                }
            }
        }
    }
}

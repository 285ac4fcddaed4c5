pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumaro

// Takes the server address, user name and password out of a pasted M3U
// playlist link. A link that is not accepted keeps the dialog open.
Popup {
    id: root

    // {username, password, serverUrl}
    signal linkRead(var account)

    function cancel() {
        link.clear();
        root.close();
    }

    function save() {
        if (link.text.length === 0)
            return;
        const account = M3uLinkReader.read(link.text);
        // A link that names no account reads as an empty map.
        if (Object.keys(account).length === 0) {
            Toast.showTopNotice("Error", "This data is not correct??");
            return;
        }
        root.linkRead(account);
        root.close();
    }

    anchors.centerIn: Overlay.overlay
    width: Math.min(Sizing.width - 40, 560)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 24
    onOpened: link.forceActiveFocus()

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
            text: "Past your M3u Link"
            color: MyThemApp.textColor
            font: MyThemApp.headlineSmall
        }
        TextField {
            id: link

            objectName: "m3uLinkInput"
            Layout.fillWidth: true
            color: MyThemApp.textColor
            font: MyThemApp.titleMedium
            placeholderText: "http://example.com:8080/get.php?username=user&password=pass"
            placeholderTextColor: Colors.muted
            selectByMouse: true
            cursorDelegate: Rectangle {
                width: 2
                color: Colors.focusRing
                visible: link.activeFocus
            }
            background: FocusMark {
                marked: link.activeFocus
                radius: 5
                opacity: 0.35
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8

            Button {
                objectName: "m3uCancel"
                text: "Cancel"
                flat: true
                Material.foreground: activeFocus ? Colors.text : "grey"
                onClicked: root.cancel()

                background: FocusMark {
                    marked: parent.activeFocus
                    radius: 5
                }
            }
            Button {
                objectName: "m3uSave"
                text: "Save"
                flat: true
                Material.foreground: activeFocus ? Colors.text : Colors.accent
                onClicked: root.save()

                background: FocusMark {
                    marked: parent.activeFocus
                    radius: 5
                }
            }
        }
    }
}

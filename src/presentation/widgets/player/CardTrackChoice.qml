pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumaro

// The players' sound and subtitle choice: a button, shown while the stream
// has more than one sound track or any subtitle track, that opens the list of
// them; the chosen one applies at once.
IconButton {
    id: root

    property MediaPlayer player

    objectName: "trackChoice"
    iconCode: 0xF1AB
    visible: tracks.hasChoice
    onClicked: list.open()

    PlayerTracks {
        id: tracks

        player: root.player
    }

    component TrackButton: T.AbstractButton {
        id: button

        required property var modelData
        property bool subtitle: false

        objectName: button.subtitle ? "subtitleTrack" : "audioTrack"
        Layout.fillWidth: true
        implicitWidth: label.implicitWidth + 60
        implicitHeight: label.implicitHeight + 16
        focusPolicy: Qt.StrongFocus
        text: button.modelData.label
        checked: button.modelData.selected
        onClicked: {
            if (button.subtitle)
                tracks.chooseSubtitle(button.modelData.id);
            else
                tracks.chooseAudio(button.modelData.id);
            list.close();
        }

        background: FocusMark {
            radius: 8
            marked: button.activeFocus
            restColor: "transparent"
        }
        contentItem: RowLayout { // qmllint disable deferred-property-id
            spacing: 8

            FaIcon {
                code: 0xF00C
                size: 14
                opacity: button.checked ? 1 : 0
            }
            Text {
                id: label

                Layout.fillWidth: true
                text: button.text
                color: Colors.text
                font: MyThemApp.bodyMedium
                elide: Text.ElideRight
            }
        }
    }

    Popup {
        id: list

        objectName: "trackList"
        parent: Overlay.overlay
        anchors.centerIn: Overlay.overlay
        width: Math.min(Sizing.width - 40, 420)
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        padding: 16
        // The track playing now takes the focus.
        onOpened: {
            for (const repeater of [audioRepeater, subtitleRepeater]) {
                for (let row = 0; row < repeater.count; ++row) {
                    const button = repeater.itemAt(row);
                    if (button.checked && button.visible)
                        return button.forceActiveFocus();
                }
            }
        }

        background: Rectangle {
            radius: 12
            color: Colors.box
        }
        // The dark theme's own dimming is light: it washed the picture white.
        Overlay.modal: Rectangle {
            objectName: "trackListDim"
            color: Qt.rgba(0, 0, 0, 0.5)
        }

        contentItem: ColumnLayout { // qmllint disable deferred-property-id
            spacing: 4

            Text {
                visible: audioTracks.visible
                text: "Sound"
                color: Colors.secondaryText
                font: MyThemApp.titleSmall
            }
            ColumnLayout {
                id: audioTracks

                Layout.fillWidth: true
                visible: tracks.audio.length > 1
                spacing: 2

                Repeater {
                    id: audioRepeater

                    model: tracks.audio
                    delegate: TrackButton {}
                }
            }
            Text {
                visible: subtitleTracks.visible
                text: "Subtitles"
                color: Colors.secondaryText
                font: MyThemApp.titleSmall
            }
            ColumnLayout {
                id: subtitleTracks

                Layout.fillWidth: true
                visible: tracks.subtitles.length > 0
                spacing: 2

                Repeater {
                    id: subtitleRepeater

                    model: tracks.subtitles
                    delegate: TrackButton {
                        subtitle: true
                    }
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumaro

// Plays a trailer from the video site over the screen that opened it, paused
// until "Play". "Exit", a click outside or the back key close it, and the
// player goes with it; each open() starts a new player at the beginning.
Popup {
    id: root

    // The video site's id of the trailer.
    property string trailerId
    // Shown in the player area before playback; "" for none.
    property string coverAddress
    property bool fullScreen: false

    function _toggleFullScreen() {
        root.fullScreen = !root.fullScreen;
        Toast.showTopNotice("Full screen", root.fullScreen ? "Full screen on" : "Full screen off");
    }

    objectName: "dialogTrailerYoutube"
    parent: Overlay.overlay
    x: root.fullScreen ? 0 : 20
    y: root.fullScreen ? 0 : 20
    width: parent ? parent.width - 2 * root.x : 0
    height: parent ? parent.height - 2 * root.y : 0
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: root.fullScreen ? 0 : 5
    onOpened: {
        logic.open(root.trailerId);
        exitButton.forceActiveFocus();
    }
    // Not on closed(), which waits for the exit transition: the sound stops at once.
    onAboutToHide: {
        logic.close();
        root.fullScreen = false;
    }

    TrailerDialogLogic {
        id: logic
    }

    background: Rectangle {
        gradient: Colors.kDecorBackground
    }

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.5)
    }

    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        spacing: 0

        Item {
            id: playerArea

            Layout.fillWidth: true
            Layout.fillHeight: true

            Rectangle {
                objectName: "trailerPlayerArea"
                anchors.centerIn: parent
                width: root.fullScreen ? parent.width : Math.min(parent.width, parent.height * 16 / 9)
                height: root.fullScreen ? parent.height : width * 9 / 16
                color: "black"
                clip: true

                WebImage {
                    objectName: "trailerCover"
                    anchors.fill: parent
                    address: root.coverAddress
                    fillMode: Image.PreserveAspectCrop
                    visible: root.coverAddress !== "" && !logic.started
                }
                VideoItem {
                    objectName: "trailerPicture"
                    anchors.fill: parent
                    player: logic.session ? logic.session.player : null
                    visible: logic.started
                }
                Text {
                    objectName: "trailerError"
                    anchors.centerIn: parent
                    visible: logic.failed
                    text: "Error while playing video"
                    color: MyThemApp.textColor
                    font: MyThemApp.titleMedium
                }

                RowLayout {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: 8
                    spacing: 10

                    Rectangle {
                        objectName: "trailerProgress"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 4
                        radius: 2
                        color: Qt.rgba(1, 1, 1, 0.3)

                        Rectangle {
                            width: parent.width * logic.progress
                            height: parent.height
                            radius: parent.radius
                            color: Colors.accent
                        }
                    }
                    Text {
                        objectName: "trailerPosition"
                        text: logic.positionText
                        color: MyThemApp.textColor
                        font: MyThemApp.bodySmall
                    }
                    IconButton {
                        objectName: "trailerFullScreenButton"
                        iconCode: root.fullScreen ? 0xf066 : 0xf065 // compress, expand
                        onClicked: root._toggleFullScreen()
                    }
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 10
            spacing: 15
            visible: !root.fullScreen

            CardButtonWatchMovie {
                id: exitButton

                objectName: "trailerExitButton"
                text: "Exit"
                onClicked: root.close()
            }
            CardButtonWatchMovie {
                objectName: "trailerPlayButton"
                text: logic.playing ? "Pause" : "Play"
                onClicked: logic.playOrPause()
            }
        }
    }
}

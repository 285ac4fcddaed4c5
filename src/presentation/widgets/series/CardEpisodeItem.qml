import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Lumaro

// One episode of a season: its picture, title, plot, running time and the
// play mark; larger while highlighted. The picture shows how much of the
// episode the user has seen.
T.AbstractButton {
    id: root

    property string title
    property string plot
    property string image
    property string duration
    property bool highlighted: false
    // 0..1 of the episode seen, and whether to the end.
    property real progress: 0
    property bool watched: false

    readonly property color dim: "#BDBDBD"

    focusPolicy: Qt.StrongFocus
    topPadding: 8
    bottomPadding: 8
    leftPadding: 4
    rightPadding: 4
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    background: FocusMark {
        radius: 15
        marked: root.activeFocus
    }

    contentItem: Row { // qmllint disable deferred-property-id
        spacing: 10

        Item {
            id: pictureBox

            width: Sizing.w(root.highlighted ? 26 : 25)
            height: Sizing.h(root.highlighted ? 35 : 34)

            WebImage {
                id: picture

                objectName: "episodePicture"
                anchors.fill: parent
                address: root.image
                fillMode: Image.PreserveAspectCrop
                sourceSize.width: width
                visible: status === Image.Ready
            }
            BusyIndicator {
                anchors.centerIn: parent
                visible: picture.status === Image.Loading
                running: visible
            }
            Rectangle {
                objectName: "episodeNoPicture"
                anchors.fill: parent
                radius: 15
                visible: picture.status === Image.Error || picture.status === Image.Null
                gradient: Colors.kDecorBackground
                opacity: 0.7

                FaIcon {
                    anchors.centerIn: parent
                    code: 0xF03E
                    size: Sizing.sp(28)
                    color: Colors.text
                    opacity: 0.3
                }
            }
            CardWatchProgress {
                objectName: "episodeProgress"
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                visible: root.progress > 0 || root.watched
                share: root.progress
                watched: root.watched
                radius: 15
            }
        }
        Column {
            width: root.availableWidth - pictureBox.width - 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Text {
                objectName: "episodeTitle"
                width: parent.width
                text: root.title
                color: MyThemApp.textColor
                font: MyThemApp.styled(root.highlighted ? 18 : 17, Font.Bold)
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Item {
                width: 1
                height: 5
            }
            Text {
                width: parent.width
                text: root.plot
                visible: root.plot !== ""
                color: root.dim
                font: MyThemApp.styled(15, Font.Bold)
                wrapMode: Text.WordWrap
                maximumLineCount: 3
                elide: Text.ElideRight
            }
            Item {
                width: 1
                height: 10
            }
            Row {
                width: parent.width
                spacing: 5

                FaIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    code: 0xF017
                    regular: true
                    size: Sizing.sp(16)
                    color: root.dim
                }
                Text {
                    id: durationText

                    objectName: "episodeDuration"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.duration
                    color: root.dim
                    font: MyThemApp.styled(15, Font.Bold)
                }
                Item {
                    // Two thirds of the free space before the play mark, one after.
                    width: Math.max(0, (parent.width - durationText.width - playMark.width - 16 - 20) * 2 / 3)
                    height: 1
                }
                Row {
                    id: playMark

                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 5

                    FaIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        code: 0xF144
                        size: Sizing.sp(root.highlighted ? 17 : 16)
                        color: root.highlighted ? "white" : root.dim
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Play"
                        color: root.highlighted ? "white" : root.dim
                        font: MyThemApp.styled(root.highlighted ? 16 : 15, Font.Bold)
                    }
                }
            }
        }
    }
}

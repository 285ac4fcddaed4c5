import QtQuick
import QtQuick.Templates as T
import Lumaro

// One continue-watching entry: its picture under a play layer, the share
// watched as a red bar along the picture's bottom ("Watched" once seen to the
// end), and its title. A click or
// the select key runs the card's action (`clicked`).
T.AbstractButton {
    id: root

    property string title
    property string image
    // Seconds reached and the stream's length.
    property real sliderValue
    property real durationStrm
    readonly property real watchedShare: WatchProgress.share(root.sliderValue, root.durationStrm)

    focusPolicy: Qt.StrongFocus
    // Room for the focus ring around the picture.
    padding: 4
    implicitWidth: Sizing.w(50) + leftPadding + rightPadding

    contentItem: Item { // qmllint disable deferred-property-id
        Rectangle {
            id: box

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: titleText.top
            anchors.bottomMargin: 5
            radius: 10
            color: Colors.boxCentre
            clip: true

            CardNoImage {
                anchors.fill: parent
                radius: 10
                visible: !picture.loaded
            }
            WebImage {
                id: picture

                objectName: "continuePicture"
                anchors.fill: parent
                address: root.image
                sourceSize.width: width
                sourceSize.height: height
                fillMode: Image.PreserveAspectCrop
                visible: loaded
            }
            Rectangle {
                anchors.fill: parent
                radius: 10
                color: Colors.boxCentre
                opacity: 0.5
            }
            Rectangle {
                anchors.centerIn: parent
                width: Sizing.sp(64)
                height: width
                radius: width / 2
                color: "transparent"
                border.width: 3
                border.color: Colors.text

                FaIcon {
                    anchors.centerIn: parent
                    anchors.horizontalCenterOffset: 3
                    code: 0xF04B
                    size: 26
                }
            }
            CardWatchProgress {
                objectName: "continueProgress"
                anchors.fill: parent
                share: root.watchedShare
                watched: WatchProgress.finished(root.sliderValue, root.durationStrm)
                radius: 10
            }
        }
        // Around the box, not over it: the progress bar stays in sight.
        FocusMark {
            anchors.fill: box
            anchors.margins: -4
            radius: 14
            marked: root.activeFocus
            filled: false
        }
        Text {
            id: titleText

            objectName: "continueTitle"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            text: root.title
            color: Colors.text
            font: MyThemApp.bodyLarge
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}

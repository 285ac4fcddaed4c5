import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Lumaro

// A poster card of the movie and series grids: the picture above, the title
// below. A click or the select key chooses it.
T.AbstractButton {
    id: root

    property string title
    property string picture

    focusPolicy: Qt.StrongFocus

    background: FocusMark {
        radius: 10
        marked: root.activeFocus
        restColor: Colors.box
    }

    contentItem: Item { // qmllint disable deferred-property-id
        Item {
            id: upper

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: titleText.top
            anchors.bottomMargin: 6
            clip: true

            CardNoImage {
                objectName: "posterPlaceholder"
                anchors.fill: parent
                radius: 10
                visible: poster.status !== Image.Loading && !poster.shown
            }
            // Cached on disk; a poster that cannot be fetched or read shows
            // the placeholder, without the warning a failed Image load writes.
            Image {
                id: poster

                readonly property bool shown: status === Image.Ready && implicitWidth > 0

                objectName: "poster"
                anchors.fill: parent
                source: ImageLoader.webSource(root.picture)
                sourceSize.width: width
                sourceSize.height: height
                asynchronous: true
                fillMode: Image.PreserveAspectCrop
                visible: shown
            }
            BusyIndicator {
                anchors.centerIn: parent
                visible: poster.status === Image.Loading
                running: visible
            }
        }
        Text {
            id: titleText

            objectName: "posterTitle"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 6
            text: root.title
            color: Colors.text
            font: MyThemApp.titleLarge
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}

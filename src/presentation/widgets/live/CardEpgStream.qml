import QtQuick
import QtQuick.Controls
import Lumaro

// The short guide of the playing channel. Every redraw of the screen around
// it asks the provider again; until the answer is there a small spinner shows,
// then the entries, or "No programme information" for none (also for a failed
// request).
Item {
    id: root

    property string streamId
    // The screen's whole redraws: each asks for the guide again.
    property int redraws: 0

    // A redraw and a new stream id arrive together: one request for both,
    // once the bindings have settled.
    onRedrawsChanged: Qt.callLater(logic.request) // qmllint disable type
    onStreamIdChanged: Qt.callLater(logic.request) // qmllint disable type
    Component.onCompleted: Qt.callLater(logic.request) // qmllint disable type

    CardEpgStreamLogic {
        id: logic

        streamId: root.streamId
    }

    BusyIndicator {
        objectName: "epgLoading"
        anchors.centerIn: parent
        width: 30
        height: 30
        visible: root.streamId !== "" && logic.loading
        running: visible
    }

    Item {
        objectName: "epgPanel"
        anchors.fill: parent
        visible: root.streamId !== "" && !logic.loading

        // Only the top-left corner is rounded: the other three are covered.
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: Colors.box
        }
        Rectangle {
            x: parent.width / 2
            width: parent.width / 2
            height: parent.height
            color: Colors.box
        }
        Rectangle {
            y: parent.height / 2
            width: parent.width
            height: parent.height / 2
            color: Colors.box
        }

        Text {
            objectName: "epgEmpty"
            anchors.centerIn: parent
            width: parent.width - 20
            visible: logic.entries.count === 0
            text: "No programme information"
            color: Colors.secondaryText
            font: MyThemApp.titleMedium
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }

        ListView {
            objectName: "epgList"
            anchors.fill: parent
            anchors.margins: 10
            clip: true
            spacing: 10
            model: logic.entries
            delegate: CardEpg {
                required heading
                required description
                required now

                width: ListView.view.width
            }
        }
    }
}

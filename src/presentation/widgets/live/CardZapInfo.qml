import QtQuick
import Lumaro

// The small box that names the channel a zap went to: its number and name,
// and the programme on air when the guide knows it; while digits are typed,
// the number so far; a number that no channel has, as missing.
Rectangle {
    id: root

    property string number
    property string name
    property string streamId
    property string typedNumber
    property string missingNumber
    readonly property bool _namesChannel: root.typedNumber === "" && root.missingNumber === ""

    implicitWidth: Math.max(Sizing.w(30), column.implicitWidth + 40)
    implicitHeight: column.implicitHeight + 24
    radius: 10
    color: Qt.rgba(0, 0, 0, 0.7)

    // Asked once per channel: the box lives a few seconds.
    onStreamIdChanged: Qt.callLater(guide.request) // qmllint disable type
    Component.onCompleted: Qt.callLater(guide.request) // qmllint disable type

    CardEpgStreamLogic {
        id: guide

        streamId: root.streamId
    }

    Column {
        id: column

        x: 20
        y: 12
        width: root.width - 40
        spacing: 4

        Text {
            objectName: "zapTitle"
            width: parent.width
            text: root.typedNumber !== "" ? root.typedNumber + "-" : root.missingNumber !== "" ? "No channel " + root.missingNumber : root.number + "  " + root.name
            color: Colors.text
            font: MyThemApp.headlineSmall
            elide: Text.ElideRight
        }
        Text {
            objectName: "zapOnAir"
            width: parent.width
            visible: root._namesChannel && text !== ""
            text: guide.onAir
            color: Colors.secondaryText
            font: MyThemApp.bodyMedium
            elide: Text.ElideRight
        }
    }
}

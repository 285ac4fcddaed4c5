import QtQuick
import Lumaro

// One guide entry: "start - end - title" in bold, red while on air, and the
// description below; both wrap.
Column {
    id: root

    property string heading
    property string description
    property bool now: false

    spacing: 4

    Text {
        objectName: "epgHeading"
        width: root.width
        text: root.heading
        wrapMode: Text.Wrap
        color: root.now ? Colors.accentDark : Colors.text
        font.family: MyThemApp.fontFamily
        font.weight: Font.Bold
        font.pixelSize: Sizing.sp(15)
    }
    Text {
        objectName: "epgDescription"
        width: root.width
        text: root.description
        wrapMode: Text.Wrap
        color: Colors.secondaryText
        font: MyThemApp.bodyMedium
    }
}

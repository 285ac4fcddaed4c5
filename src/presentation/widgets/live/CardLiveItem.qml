import QtQuick
import QtQuick.Templates as T
import Lumaro

// One tile of a channel or category list: an icon or logo and the title; a
// selected tile (the playing channel) has a yellow border, the play icon and,
// with a stream, the expand icon. A click or the select key chooses it.
T.AbstractButton {
    id: root

    property string title
    property bool selected: false
    property bool hasAddress: false
    property string logo
    // In a list where some tiles have logos, every title starts after the
    // logo's place, so names line up.
    property bool alignsWithLogos: false

    readonly property bool showsLogo: root.logo !== "" && !root.selected

    focusPolicy: Qt.StrongFocus

    background: FocusMark {
        radius: 10
        marked: root.activeFocus
        restColor: Colors.box
        border.width: root.activeFocus ? 3 : (root.selected ? 2 : 0)
        border.color: root.activeFocus ? Colors.focusRing : "yellow"
    }

    contentItem: Item { // qmllint disable deferred-property-id
        Item {
            id: leading

            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: root.alignsWithLogos ? Sizing.w(9) : icon.width + 4
            height: parent.height - 8
        }
        FaIcon {
            id: icon

            objectName: "tileIcon"
            anchors.verticalCenter: leading.verticalCenter
            anchors.left: leading.left
            anchors.leftMargin: root.alignsWithLogos ? (leading.width - width) / 2 : 4
            visible: !root.showsLogo || !logo.loaded
            code: root.selected ? 0xF04B : 0xF26C
            size: root.selected ? 18 : 16
            color: Colors.text
        }
        WebImage {
            id: logo

            objectName: "tileLogo"
            anchors.fill: leading
            visible: root.showsLogo && loaded
            address: root.showsLogo ? root.logo : ""
            fillMode: Image.PreserveAspectFit
        }
        Text {
            objectName: "tileTitle"
            anchors.left: leading.right
            anchors.leftMargin: 12
            anchors.right: expand.visible ? expand.left : parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            color: Colors.text
            font: MyThemApp.headlineSmall
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        FaIcon {
            id: expand

            objectName: "tileExpand"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: root.selected && root.hasAddress
            code: 0xF065
            size: 18
            color: "yellow"
        }
    }
}

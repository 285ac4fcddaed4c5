import QtQuick
import QtQuick.Templates as T
import Lumaro

// A fact of a movie or series: icon and label over the value. A collapsible
// value keeps two lines, the second ending with "… more"; "more" shows the
// whole text ending with "less".
Column {
    id: root

    property string label
    property string value
    property int iconCode
    property bool collapsible: false
    property bool expanded: false

    spacing: 3

    Row {
        spacing: 5

        FaIcon {
            anchors.verticalCenter: parent.verticalCenter
            code: root.iconCode
            size: 15
        }
        Text {
            objectName: "infoLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            color: MyThemApp.textColor
            font: MyThemApp.headlineSmall
        }
    }

    Item {
        readonly property bool collapsed: root.collapsible && layout.collapsible && !root.expanded

        width: root.width
        height: Math.max(valueText.height, lessLink.visible ? lessLink.y + lessLink.height : 0)

        Text {
            id: valueText

            objectName: "infoValue"
            width: parent.width
            text: parent.collapsed ? layout.shortText : root.value
            color: MyThemApp.textColor
            font.family: MyThemApp.titleSmall.family
            font.pixelSize: MyThemApp.titleSmall.pixelSize
            font.weight: Font.Thin
            wrapMode: Text.Wrap
        }

        CollapsedText {
            id: layout

            text: root.collapsible ? root.value : ""
            font: valueText.font
            width: valueText.width
            moreWidth: moreLink.implicitWidth
            lessWidth: lessLink.implicitWidth
        }

        InfoLink {
            id: moreLink

            objectName: "infoMore"
            x: layout.moreX
            y: layout.moreY + (valueText.font.pixelSize - moreLink.height) / 2
            visible: parent.collapsed
            text: "more"
            onClicked: {
                root.expanded = true;
                lessLink.forceActiveFocus();
            }
        }
        InfoLink {
            id: lessLink

            objectName: "infoLess"
            x: layout.lessX
            y: layout.lessY + (valueText.font.pixelSize - lessLink.height) / 2
            visible: root.collapsible && layout.collapsible && root.expanded
            text: "less"
            onClicked: {
                root.expanded = false;
                moreLink.forceActiveFocus();
            }
        }
    }

    component InfoLink: T.AbstractButton {
        id: link

        focusPolicy: Qt.StrongFocus
        padding: 0
        implicitWidth: implicitContentWidth
        implicitHeight: implicitContentHeight

        contentItem: Text {
            text: link.text
            color: link.activeFocus ? Colors.text : Colors.focus
            font: MyThemApp.headlineSmall
        }
        background: FocusMark {
            radius: 4
            marked: link.activeFocus
        }
    }
}

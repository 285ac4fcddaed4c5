import QtQuick
import QtQuick.Templates as T
import Lumaro

// A side entry of the home screen: an icon in a round-cornered box and its
// label. Pressed by a click or the select key.
T.AbstractButton {
    id: root

    property int iconCode
    property bool regularIcon: false

    focusPolicy: Qt.StrongFocus
    padding: 4
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    contentItem: Row { // qmllint disable deferred-property-id
        spacing: 10

        Canvas {
            id: iconBox

            width: Sizing.w(7)
            height: width

            onWidthChanged: iconBox.requestPaint()
            onPaint: {
                const context = iconBox.getContext("2d");
                context.reset();
                const centre = iconBox.width / 2;
                const gradient = context.createRadialGradient(centre, centre, 0, centre, centre, centre);
                gradient.addColorStop(0, Colors.boxCentre);
                gradient.addColorStop(1, Colors.box);
                context.fillStyle = gradient;
                context.roundedRect(0, 0, iconBox.width, iconBox.height, 20, 20);
                context.fill();
            }

            FaIcon {
                anchors.centerIn: parent
                code: root.iconCode
                regular: root.regularIcon
                size: 24
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            color: MyThemApp.textColor
            font: MyThemApp.headlineSmall
        }
    }

    background: FocusMark {
        radius: 20
        marked: root.activeFocus
        restColor: "transparent"
    }
}

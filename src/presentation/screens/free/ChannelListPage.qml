pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumaro
import "../../routing.js" as Routing

// The free channels: a light page with the banner and one card per channel,
// in list order; the star marks a favourite, the rest of a card opens the
// channel's page.
AppScreen {
    id: root

    required property StorageProvider storage
    required property FormattingProvider formatting
    property bool bannerVisible: true

    objectName: "channelListPage"
    decorated: false

    Rectangle {
        anchors.fill: parent
        color: "#F3F1F1"
    }

    RowLayout {
        id: titleBar

        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
        }
        height: 56
        spacing: 8

        IconButton {
            objectName: "channelListBack"
            Layout.leftMargin: 8
            iconCode: 0xF060
            iconColor: Colors.lightText
            onClicked: Navigator.pop(undefined, root)
        }
        Text {
            Layout.fillWidth: true
            text: "Free Channels"
            color: Colors.lightText
            font: MyThemApp.headlineMedium
            elide: Text.ElideRight
        }
    }

    Flickable {
        id: scroller

        anchors {
            left: parent.left
            right: parent.right
            top: titleBar.bottom
            bottom: parent.bottom
        }
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column

            width: scroller.width

            RandomImageBanner {
                objectName: "channelListBanner"
                width: parent.width
                visible: root.bannerVisible
                onCloseRequested: root.bannerVisible = false
            }

            Repeater {
                model: root.storage.channelList

                // Two stops a card: the card itself opens the channel, the star
                // beside marks it.
                delegate: Item {
                    id: card

                    required property int index
                    required property string name
                    required property bool favorited

                    objectName: "channelCard" + card.index
                    width: column.width - 6
                    x: 3
                    implicitHeight: row.implicitHeight + 36
                    // 3 around each card: the gaps between cards add up to 6.
                    height: card.implicitHeight + 6

                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 3
                        radius: 4
                        color: Colors.box
                    }
                    // Beside the star, not under it: the arrows move between them.
                    T.AbstractButton {
                        id: open

                        objectName: "channelOpen" + card.index
                        anchors.fill: parent
                        anchors.topMargin: 3
                        anchors.bottomMargin: 3
                        anchors.rightMargin: star.width + 18 + 6
                        focusPolicy: Qt.StrongFocus
                        // The page opens on its first channel: select plays it.
                        focus: card.index === 0
                        onClicked: Routing.goToChannelPageIPTV(root, card.index, root.storage) // qmllint disable type

                        background: FocusMark {
                            radius: 4
                            marked: open.activeFocus
                        }
                    }

                    RowLayout {
                        id: row

                        anchors {
                            left: parent.left
                            right: parent.right
                            verticalCenter: parent.verticalCenter
                            leftMargin: 18
                            rightMargin: 18
                        }
                        spacing: 18

                        FaIcon {
                            readonly property var icon: root.formatting.formatIcon()

                            code: icon.code
                            color: icon.color
                            size: 18
                        }
                        Text {
                            Layout.fillWidth: true
                            text: card.name
                            color: Colors.text
                            font.family: MyThemApp.fontFamily
                            font.bold: true
                            font.pixelSize: Math.round(Sizing.sp(15))
                            elide: Text.ElideRight
                        }
                        IconButton {
                            id: star

                            objectName: "channelStar" + card.index
                            iconCode: 0xF005
                            regular: !card.favorited
                            iconColor: Colors.accent
                            // Until the favourites are read, a star would change nothing.
                            enabled: root.storage.loaded
                            onClicked: root.storage.toggleFavorite(card.index)
                        }
                    }
                }
            }
        }
    }
}

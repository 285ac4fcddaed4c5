import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumaro

// The title bar of the section screens: logo, title, section picture, the
// search field behind its button, the favourite heart and the leave button.
// AppBarLive, AppBarMovie and AppBarSeries give it their sizes and margins.
FocusScope {
    id: root

    // Without it (AppBarMovie, AppBarSeries) no search button shows.
    property bool hasSearch: true
    property bool favorite: false
    // Without it no favourite button shows.
    property bool hasFavoriteAction: false
    property url sectionPicture
    property real logoSize: 40
    property real dividerHeight: 40
    property real pictureHeight: 40
    property real topMargin: 0
    property real bottomMargin: 0
    property color searchTextColor: Colors.text
    readonly property bool searchOpen: searchField.visible

    // The whole text of the search field on every change; "" when it closes.
    signal searched(string text)
    signal favoriteToggled

    // The remote's way into the bar from a screen with nothing else to reach:
    // its first button.
    function focusFirstButton() {
        (closeButton.visible ? closeButton : searchButton.visible ? searchButton : leaveButton).forceActiveFocus();
    }

    implicitHeight: Math.max(root.logoSize, root.pictureHeight, searchField.implicitHeight) + root.topMargin + root.bottomMargin

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: root.topMargin
        anchors.bottomMargin: root.bottomMargin
        spacing: 8

        Image {
            Layout.preferredWidth: root.logoSize
            Layout.preferredHeight: root.logoSize
            source: "qrc:/Lumaro/assets/images/icon.png"
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
        }
        Text {
            text: "Lumaro"
            color: MyThemApp.textColor
            font: MyThemApp.headlineMedium
        }
        Rectangle {
            Layout.preferredWidth: 1
            Layout.preferredHeight: root.dividerHeight
            color: Colors.muted
        }
        Image {
            Layout.preferredHeight: root.pictureHeight
            Layout.preferredWidth: root.pictureHeight
            source: root.sectionPicture
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
        }
        Item {
            Layout.fillWidth: true
        }
        TextField {
            id: searchField

            objectName: "searchField"
            Layout.fillWidth: true
            visible: false
            placeholderText: "Search..."
            color: root.searchTextColor
            font: MyThemApp.bodyMedium
            onTextChanged: root.searched(searchField.text)
        }
        Item {
            Layout.fillWidth: true
            visible: !searchField.visible
        }
        IconButton {
            id: closeButton

            objectName: "searchClose"
            visible: searchField.visible
            iconCode: 0xF00D
            background: FocusMark {
                radius: width / 2
                marked: parent.activeFocus
                restColor: "transparent"
            }
            onClicked: {
                const hadFocus = activeFocus;
                root.searched("");
                searchField.visible = false;
                searchField.clear();
                if (hadFocus)
                    searchButton.forceActiveFocus();
            }
        }
        IconButton {
            id: searchButton

            objectName: "searchOpen"
            visible: !searchField.visible && root.hasSearch
            iconCode: 0xF002
            // The field opens with the cursor in it, ready for typing.
            onClicked: {
                searchField.visible = true;
                searchField.forceActiveFocus();
            }
        }
        IconButton {
            objectName: "favoriteButton"
            visible: root.hasFavoriteAction
            iconCode: 0xF004
            regular: !root.favorite
            onClicked: root.favoriteToggled()
        }
        IconButton {
            id: leaveButton

            objectName: "leaveButton"
            iconCode: 0xF054
            onClicked: {
                VideoCubit.changeUrlVideo(false);
                Navigator.pop(undefined);
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtTest
import Lumaro

Item {
    id: root

    width: 800
    height: 600

    RemoteControl {
        id: remote

        currentScreen: screen
    }

    FocusScope {
        id: screen

        readonly property bool navigationRoot: true
        property int backRequests: 0
        property int tileActivations: 0
        property int ownSelects: 0

        anchors.fill: parent
        focus: true

        // A row of mixed controls: buttons, a tile of our own, a text field.
        Button {
            id: first

            x: 10
            y: 10
            width: 100
            height: 40
            text: "first"
            focus: true
        }
        Rectangle {
            id: tile

            function activate() {
                screen.tileActivations++;
            }

            x: 150
            y: 20
            width: 100
            height: 60
            activeFocusOnTab: true
            color: activeFocus ? Colors.focus : Colors.box
        }
        Button {
            id: farRight

            x: 600
            y: 10
            width: 100
            height: 40
            text: "far"
        }
        // Diagonally closer than farRight, but not in the row.
        Button {
            id: below

            x: 120
            y: 100
            width: 60
            height: 30
            text: "below"
        }
        // A control with key handling of its own: it takes Select itself.
        Button {
            id: ownKeys

            x: 300
            y: 10
            width: 100
            height: 40
            text: "own keys"
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Select) {
                    screen.ownSelects++;
                    event.accepted = true;
                }
            }
        }

        // A scrolling column of buttons beside the grid.
        Flickable {
            id: column

            x: 500
            y: 200
            width: 200
            height: 150
            clip: true
            contentHeight: buttons.height

            Column {
                id: buttons

                spacing: 10

                Repeater {
                    model: 8

                    Button {
                        required property int index

                        objectName: "columnButton" + index
                        width: 150
                        height: 40
                        text: "entry " + index
                    }
                }
            }
        }

        GridView {
            id: grid

            x: 10
            y: 200
            width: 400
            height: 200
            clip: true
            cellWidth: 100
            cellHeight: 100
            model: 40
            delegate: Button {
                required property int index

                width: 90
                height: 90
                text: index
                objectName: "cell" + index
            }
        }
    }

    // A second screen: a grid with a title row in its header and a button in
    // its footer, and a control beside the grid.
    FocusScope {
        id: headedScreen

        readonly property bool navigationRoot: true

        y: 420
        width: 800
        height: 180

        GridView {
            id: headed

            width: 400
            height: 180
            clip: true
            cellWidth: 100
            cellHeight: 60
            model: 40
            header: Row {
                spacing: 10

                Button {
                    objectName: "headerSearch"
                    width: 80
                    height: 40
                    text: "search"
                }
                Button {
                    objectName: "headerHeart"
                    width: 80
                    height: 40
                    text: "heart"
                }
            }
            footer: Button {
                objectName: "footerMore"
                width: 80
                height: 40
                text: "more"
            }
            delegate: Button {
                required property int index

                width: 90
                height: 50
                text: index
            }
        }
        Button {
            id: aside

            x: 500
            width: 80
            height: 40
            text: "aside"
        }
    }

    Popup {
        id: dialog

        x: 100
        y: 100
        width: 300
        height: 100
        modal: true
        focus: true

        Row {
            spacing: 20

            Button {
                id: dialogOk

                text: "ok"
                focus: true
            }
            Button {
                id: dialogExit

                text: "exit"
                onClicked: dialog.close()
            }
        }
    }

    SignalSpy {
        id: firstClicks

        target: first
        signalName: "clicked"
    }
    SignalSpy {
        id: backSpy

        target: remote
        signalName: "backRequested"
    }

    TestCase {
        name: "RemoteControl"
        when: windowShown

        function init() {
            first.forceActiveFocus();
            grid.currentIndex = 0;
            grid.contentY = 0;
            firstClicks.clear();
            backSpy.clear();
            screen.tileActivations = 0;
            screen.ownSelects = 0;
        }

        function test_arrowMovesToNearestInRow() {
            keyClick(Qt.Key_Right);
            verify(tile.activeFocus, "the tile beside the first button");
            keyClick(Qt.Key_Right);
            verify(ownKeys.activeFocus);
            keyClick(Qt.Key_Left);
            keyClick(Qt.Key_Left);
            verify(first.activeFocus);
            keyClick(Qt.Key_Left);
            verify(first.activeFocus, "nothing to the left: the focus stays");
        }

        function test_selectActivatesExactlyOnce() {
            keyClick(Qt.Key_Select);
            compare(firstClicks.count, 1);
            keyClick(Qt.Key_Right);
            keyClick(Qt.Key_Select);
            compare(screen.tileActivations, 1);
            compare(firstClicks.count, 1);
        }

        function test_enterAndSpace() {
            keyClick(Qt.Key_Return);
            keyClick(Qt.Key_Enter);
            compare(firstClicks.count, 0, "Enter is not the select key");
            keyClick(Qt.Key_Space);
            compare(firstClicks.count, 1, "Space keeps pressing buttons");
        }

        function test_selectTakenByTheControlItself() {
            ownKeys.forceActiveFocus();
            let clicked = 0;
            ownKeys.clicked.connect(() => clicked++);
            keyClick(Qt.Key_Select);
            compare(screen.ownSelects, 1);
            compare(clicked, 0, "the window does not press it a second time");
        }

        function test_escapeAndBackKeyAskForBack() {
            keyClick(Qt.Key_Escape);
            keyClick(Qt.Key_Back);
            compare(backSpy.count, 2);
        }

        function test_gridMovesByIndexAndScrolls() {
            keyClick(Qt.Key_Down);
            verify(grid.activeFocus, "down from the row enters the grid");
            compare(grid.currentIndex, 0, "the cell nearest the first button");
            keyClick(Qt.Key_Right);
            compare(grid.currentIndex, 1);
            for (let i = 0; i < 5; ++i)
                keyClick(Qt.Key_Down);
            compare(grid.currentIndex, 21);
            verify(grid.currentItem.activeFocus);
            tryVerify(() => grid.contentY >= 400, 2000, "the current cell is scrolled into view");
        }

        function test_gridEdgeLeavesByGeometry() {
            grid.currentIndex = 2;
            grid.forceActiveFocus();
            keyClick(Qt.Key_Up);
            verify(!grid.activeFocus, "the top row lets Up through");
            verify(tile.activeFocus, "the nearest control above the cell");
        }

        function test_dialogKeepsTheKeysInside() {
            dialog.open();
            tryCompare(dialog, "opened", true);
            verify(dialogOk.activeFocus);
            keyClick(Qt.Key_Down);
            verify(dialogOk.activeFocus, "nothing below inside the dialog");
            keyClick(Qt.Key_Right);
            verify(dialogExit.activeFocus);
            keyClick(Qt.Key_Left);
            verify(dialogOk.activeFocus);
            keyClick(Qt.Key_Back);
            compare(backSpy.count, 1, "the platform back key asks for back");
            keyClick(Qt.Key_Right);
            keyClick(Qt.Key_Select);
            tryCompare(dialog, "visible", false);
            compare(firstClicks.count, 0);
        }

        function test_columnScrollsTheFocusedButtonIntoView() {
            column.contentY = 0;
            findChild(column, "columnButton0").forceActiveFocus();
            for (let i = 0; i < 5; ++i)
                keyClick(Qt.Key_Down);
            const fifth = findChild(column, "columnButton5");
            verify(fifth.activeFocus);
            compare(column.contentY, fifth.y + fifth.height - column.height);
            keyClick(Qt.Key_Up);
            keyClick(Qt.Key_Up);
            keyClick(Qt.Key_Up);
            keyClick(Qt.Key_Up);
            verify(findChild(column, "columnButton1").activeFocus);
            compare(column.contentY, 50);
        }

        function test_headerControlsAreReachedByArrows() {
            const search = findChild(headed.headerItem, "headerSearch");
            const heart = findChild(headed.headerItem, "headerHeart");
            headed.positionViewAtBeginning();
            headed.currentIndex = 1;
            headed.forceActiveFocus();
            keyClick(Qt.Key_Up);
            verify(heart.activeFocus, "up from the top row enters the header");
            keyClick(Qt.Key_Left);
            verify(search.activeFocus, "the header's own row");
            compare(headed.currentIndex, 1, "the grid keeps its cell while the header has the keys");
            keyClick(Qt.Key_Right);
            verify(heart.activeFocus);
            keyClick(Qt.Key_Down);
            verify(headed.currentItem.activeFocus, "down from the header enters the grid");
            compare(headed.currentIndex, 1, "the cell below the heart");
            keyClick(Qt.Key_Right);
            compare(headed.currentIndex, 2, "inside the grid the focus moves by index again");
            aside.forceActiveFocus();
            keyClick(Qt.Key_Left);
            verify(heart.activeFocus, "a header control beside another control");
        }

        function test_footerAndScrolledAwayHeader() {
            headed.currentIndex = 39;
            headed.forceActiveFocus();
            keyClick(Qt.Key_Down);
            verify(headed.footerItem.activeFocus, "down from the last row");
            keyClick(Qt.Key_Up);
            verify(headed.currentItem.activeFocus);
            headed.currentIndex = 1;
            headed.contentY = 0;
            compare(headed.contentY, 0, "the header is scrolled out of sight");
            keyClick(Qt.Key_Up);
            verify(findChild(headed.headerItem, "headerHeart").activeFocus);
            compare(headed.contentY, headed.headerItem.y, "the header is scrolled back into view");
        }

        function test_nothingFocusedEntersAtTopLeft() {
            root.forceActiveFocus();
            screen.focus = false;
            verify(remote.moveFocus(Qt.Key_Down));
            verify(first.activeFocus);
            first.focus = false;
            screen.forceActiveFocus();
            verify(screen.activeFocus);
            keyClick(Qt.Key_Right);
            verify(first.activeFocus, "a screen focused without a control");
        }
    }
}

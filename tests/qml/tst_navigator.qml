import QtQuick
import QtQuick.Controls
import QtTest
import Lumaro

Item {
    id: root

    width: 800
    height: 600

    Component {
        id: homeScreen

        AppScreen {
            objectName: "home"

            property alias secondButton: second
            property alias thirdLoader: third

            Button {
                objectName: "homeFirst"
                text: "first"
                focus: true
            }
            Button {
                id: second

                x: 200
                text: "second"
            }
            Loader {
                id: third

                x: 400
                sourceComponent: Button {
                    text: "third"
                }
            }
        }
    }

    Component {
        id: detailScreen

        AppScreen {
            id: detail

            property string title
            property bool mayClose: true
            property int backAsks: 0

            function willPop(): bool {
                detail.backAsks++;
                return detail.mayClose;
            }

            objectName: "detail"
        }
    }

    Popup {
        id: dialog

        width: 100
        height: 100
    }

    StackView {
        id: stack

        anchors.fill: parent
    }

    TestCase {
        name: "Navigator"
        when: windowShown

        function init() {
            Navigator.stack = stack;
            Navigator.routes = {
                "/": homeScreen,
                "/detail": detailScreen
            };
            Navigator.clearAndOpen("/");
        }

        function test_pushedScreenHandsBackItsResult() {
            const results = [];
            const detail = Navigator.push(detailScreen, {
                    "title": "Movie"
                }, result => results.push(result));
            compare(detail.title, "Movie", "arguments reach the pushed screen");
            compare(stack.depth, 2);
            verify(Navigator.pop([120, 5400], detail));
            compare(stack.depth, 1);
            compare(results, [[120, 5400]]);
            verify(detail.leaving, "a closed screen is latched as leaving");
        }

        function test_backRequestMayBeRefused() {
            const results = [];
            const detail = Navigator.push(detailScreen, {}, result => results.push(result));
            detail.mayClose = false;
            verify(!Navigator.back());
            compare(stack.currentItem, detail);
            compare(detail.backAsks, 1);
            detail.mayClose = true;
            verify(Navigator.back());
            compare(stack.depth, 1);
            compare(results.length, 1);
            compare(results[0], undefined, "a plain back hands back nothing");
            verify(!Navigator.back(), "the first screen stays");
        }

        // The first screen is asked too (home asks about quitting), and stays.
        function test_firstScreenIsAskedOnBack() {
            const first = Navigator.clearAndOpen("/detail");
            verify(!Navigator.back());
            compare(first.backAsks, 1);
            compare(stack.currentItem, first);
        }

        // A sign-in makes home the only screen, while it is still on top.
        function test_openRootFromTheCurrentScreenOnly() {
            const below = Navigator.pushNamed("/detail");
            const top = Navigator.pushNamed("/detail");
            compare(Navigator.openRoot("/detail", below), null);
            compare(stack.depth, 3);
            const root = Navigator.openRoot("/detail", top);
            compare(stack.depth, 1);
            compare(stack.currentItem, root);
            verify(top.leaving);
        }

        function test_backClosesTheTopDialogFirst() {
            Navigator.pushNamed("/detail");
            Navigator.openDialog(dialog);
            tryCompare(dialog, "opened", true);
            verify(Navigator.back());
            tryCompare(dialog, "visible", false);
            compare(stack.depth, 2);
        }

        function test_delayedWorkOfALeftScreenDoesNothing() {
            const detail = Navigator.pushNamed("/detail");
            verify(Navigator.isActive(detail));
            Navigator.back();
            verify(!Navigator.isActive(detail));
            compare(Navigator.replaceNamed("/detail", {}, detail), null);
            verify(!Navigator.pop(undefined, detail));
            compare(stack.depth, 1);
        }

        function test_replaceAndClear() {
            const first = Navigator.pushNamed("/detail", {
                    "title": "a"
                });
            const second = Navigator.replaceNamed("/detail", {
                    "title": "b"
                }, first);
            compare(stack.depth, 2);
            compare(stack.currentItem, second);
            verify(first.leaving);
            Navigator.clearAndOpen("/");
            compare(stack.depth, 1);
            compare(stack.currentItem.objectName, "home");
            verify(second.leaving);
        }

        function test_goneOrHiddenFocusFallsBackToTheFirstControl() {
            const home = stack.currentItem;
            const first = findChild(home, "homeFirst");
            home.secondButton.forceActiveFocus();
            let detail = Navigator.pushNamed("/detail");
            home.secondButton.visible = false;
            Navigator.pop(undefined, detail);
            verify(first.activeFocus, "the hidden button is passed over");
            home.secondButton.visible = true;
            home.thirdLoader.item.forceActiveFocus();
            detail = Navigator.pushNamed("/detail");
            home.thirdLoader.active = false;
            Navigator.pop(undefined, detail);
            verify(first.activeFocus, "the destroyed button is passed over");
        }

        function test_screenGetsItsFocusBackAfterPop() {
            const home = stack.currentItem;
            home.secondButton.forceActiveFocus();
            const detail = Navigator.pushNamed("/detail");
            verify(!home.secondButton.activeFocus);
            Navigator.pop(undefined, detail);
            verify(home.secondButton.activeFocus);
        }
    }
}

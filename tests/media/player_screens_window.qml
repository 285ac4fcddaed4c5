import QtQuick
import QtQuick.Controls
import Lumaro

// A window like the application's: a navigator over a StackView, the remote
// control, and a place for an embedded live player over the first screen.
ApplicationWindow {
    id: window

    // What each closed full-screen player handed back: "nothing", or its JSON text.
    property var results: []
    // The embedded page exists while a player is given.
    property PlayerSession streamSession: null

    function openFullVideo(link, title, isLive) {
        return Navigator.push(fullVideo, {
                "link": link,
                "title": title,
                "isLive": isLive
            }, result => {
                window.results = window.results.concat([result === undefined ? "nothing" : JSON.stringify(result)]);
            });
    }

    // Back to the first screen alone, whatever is open.
    function reset() {
        Navigator.clearAndOpen("/");
    }

    width: 1280
    height: 720
    visible: true

    Component.onCompleted: {
        Navigator.stack = stack;
        Navigator.routes = {
            "/": home
        };
        Navigator.clearAndOpen("/");
    }

    Binding {
        target: Sizing
        property: "width"
        value: window.width
    }
    Binding {
        target: Sizing
        property: "height"
        value: window.height
    }
    Binding {
        target: Sizing
        property: "isTv"
        value: Helpers.isTv(window.width)
    }

    Component {
        id: home

        AppScreen {
            objectName: "home"

            Loader {
                anchors.fill: parent
                active: !!window.streamSession
                sourceComponent: StreamPlayerPage {
                    objectName: "streamPage"
                    session: window.streamSession
                }
            }
        }
    }

    Component {
        id: fullVideo

        FullVideoScreen {}
    }

    StackView {
        id: stack

        objectName: "stack"
        anchors.fill: parent
        focus: true
    }

    RemoteControl {
        currentScreen: stack.currentItem
        onBackRequested: Navigator.back()
    }
}

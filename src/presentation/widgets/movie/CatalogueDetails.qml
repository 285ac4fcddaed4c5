import QtQuick
import QtQuick.Controls
import Lumaro

// The details page of a movie or a series: the banner until the backdrop
// shows, the state of the request, the backdrop, the poster with its rating,
// the facts, "watch trailer" with its dialog, "watch Now", and the screen's
// title bar on top.
Item {
    id: root

    // "movie" or "serie": the first word of every part's object name.
    required property string kind
    required property AppScreen screen
    // "loading", "failed" or "loaded", as the screen's logic tells it.
    required property string status
    required property Component titleBar
    property real posterY: 70
    property string name
    property string poster
    property string rating
    property list<string> backdrops
    property string director
    property string releaseDate
    // Shown only where there is one to show (movies).
    property bool hasDuration: false
    property string duration
    property string cast
    // In the row with the other facts (series) or on a line of its own.
    property bool genreInRow: false
    property string genre
    property string plot
    property string trailer
    // "watch Now" shows where there is something to watch, with the progress
    // of a movie seen in part.
    property bool canWatch: true
    property real progress: 0
    property bool watched: false
    property bool bannerShown: true
    readonly property alias watchTrailer: watchTrailer
    readonly property alias watchNow: watchNow
    // The stop that takes the screen's first focus once the details are in.
    property Item firstStop: watchNow
    property bool _firstStopGiven: false
    // What the screen shows after the buttons; a hidden one takes no room.
    default property alias actions: actionRow.data

    // "watch Now" chosen on the top screen only: a second select while the
    // next screen opens must not open another.
    signal watchChosen

    anchors.fill: parent
    // An empty page until an account is signed in.
    visible: AuthBloc.kind === AuthBloc.Success

    RandomImageBanner {
        objectName: root.kind + "Banner"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        // Beneath the backdrop once it shows: hidden there, its close would be a
        // focus stop nobody sees.
        visible: root.bannerShown && !(root.status === "loaded" && root.backdrops.length > 0)
        onCloseRequested: root.bannerShown = false
    }

    BusyIndicator {
        objectName: root.kind + "Loading"
        anchors.centerIn: parent
        visible: root.status === "loading"
        running: visible
    }
    Text {
        objectName: root.kind + "Failed"
        anchors.centerIn: parent
        visible: root.status === "failed"
        text: "Could not load data"
        color: MyThemApp.textColor
        font: MyThemApp.titleLarge
    }

    Item {
        objectName: root.kind + "Details"
        anchors.fill: parent
        visible: root.status === "loaded"

        // Made once the details are in: the backdrop reads its list when first shown.
        Loader {
            anchors.fill: parent
            active: root.status === "loaded"
            sourceComponent: CardMovieImagesBackground {
                objectName: root.kind + "Backdrop" // qmllint disable unqualified
                pictures: root.backdrops // qmllint disable unqualified
            }
        }

        CardMovieImageRate {
            id: poster

            objectName: root.kind + "Poster"
            x: 10
            y: root.posterY
            poster: root.poster
            rating: root.rating
        }

        Flickable {
            id: column

            objectName: root.kind + "Column"
            x: poster.x + poster.width + Sizing.w(3)
            y: poster.y
            width: parent.width - column.x - 10
            height: parent.height - column.y
            contentHeight: facts.height + 15
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: facts

                width: column.width
                spacing: 15

                Text {
                    objectName: root.kind + "Name"
                    width: parent.width
                    text: root.name
                    color: MyThemApp.textColor
                    font: MyThemApp.displaySmall
                    wrapMode: Text.Wrap
                }
                Flow {
                    width: parent.width
                    spacing: 10

                    CardInfoMovie {
                        objectName: root.kind + "Director"
                        width: Sizing.w(18)
                        label: "Director"
                        value: root.director
                        iconCode: 0xE131
                    }
                    CardInfoMovie {
                        objectName: root.kind + "ReleaseDate"
                        width: Sizing.w(18)
                        label: "Release Date"
                        value: root.releaseDate
                        iconCode: 0xF783
                    }
                    CardInfoMovie {
                        objectName: root.kind + "Duration"
                        width: Sizing.w(18)
                        visible: root.hasDuration
                        label: "Duration"
                        value: root.duration
                        iconCode: 0xF017
                    }
                    CardInfoMovie {
                        objectName: root.kind + "Cast"
                        width: Sizing.w(18)
                        label: "Cast"
                        value: root.cast
                        iconCode: 0xF0C0
                        collapsible: true
                    }
                    CardInfoMovie {
                        objectName: root.kind + "Genre"
                        width: Sizing.w(18)
                        visible: root.genreInRow
                        label: "Genre:"
                        value: root.genre
                        iconCode: 0xF008
                        collapsible: true
                    }
                }
                CardInfoMovie {
                    objectName: root.kind + "Genre"
                    width: parent.width
                    visible: !root.genreInRow
                    label: "Genre:"
                    value: root.genre
                    iconCode: 0xF008
                }
                CardInfoMovie {
                    objectName: root.kind + "Plot"
                    width: parent.width
                    label: "Plot:"
                    value: root.plot
                    iconCode: 0xF20A
                    collapsible: true
                }
                Row {
                    id: actionRow

                    spacing: Sizing.w(3)

                    CardButtonWatchMovie {
                        id: watchTrailer

                        objectName: "watchTrailer"
                        visible: root.trailer !== ""
                        text: "watch trailer"
                        onClicked: Navigator.openDialog(trailerDialog)
                    }
                    CardButtonWatchMovie {
                        id: watchNow

                        objectName: "watchNow"
                        visible: root.canWatch
                        text: "watch Now"
                        progress: root.progress
                        watched: root.watched
                        onClicked: {
                            if (Navigator.isActive(root.screen))
                                root.watchChosen();
                        }
                    }
                }
            }
        }
    }

    // Once, whichever comes last: the details in and the screen, still on top,
    // focused. The screen may take the focus after the answer arrived.
    function _giveFirstStop() {
        if (root._firstStopGiven || root.status !== "loaded" || !root.screen.activeFocus || !Navigator.isActive(root.screen))
            return;
        root._firstStopGiven = true;
        Qt.callLater(() => { // qmllint disable type
            if (Navigator.isActive(root.screen) && root.screen.activeFocus && root.firstStop.visible)
                root.firstStop.forceActiveFocus();
        });
    }

    onStatusChanged: root._giveFirstStop()

    Connections {
        target: root.screen

        function onActiveFocusChanged() {
            root._giveFirstStop();
        }
    }

    // The bar takes the screen's first focus, as it would outside the loader.
    Loader {
        width: parent.width
        focus: true
        sourceComponent: root.titleBar
    }

    // Each opening plays the trailer from its start; closing releases it.
    DialogTrailerYoutube {
        id: trailerDialog

        trailerId: root.trailer
        coverAddress: root.backdrops.length > 0 ? root.backdrops[0] : ""
    }
}

import QtQuick
import QtQuick.Controls
import Lumaro

// The details of one movie of the catalogue.
AppScreen {
    id: root

    objectName: "MovieContent"
    // The movie's stream_id as text, "" where it has none.
    property string streamId: ""
    // The catalogue record of the grid's source row.
    property record movie
    property bool bannerShown: true

    function _watchNow() {
        // A second select while the player opens must not open another.
        if (!Navigator.isActive(root))
            return;
        // A movie seen in part asks first where it plays from.
        resumeChoice.ask(logic.resumePosition, startPosition => {
                if (!Navigator.isActive(root))
                    return;
                const link = logic.startWatching();
                if (link === "")
                    return;
                Navigator.push(player, {
                        "link": link,
                        "title": logic.name,
                        "isLive": false,
                        "startPosition": startPosition
                    }, result => logic.playerClosed(result === undefined ? null : result));
            });
    }

    Component {
        id: player

        FullVideoScreen {}
    }

    MovieContentLogic {
        id: logic

        auth: AuthBloc
        watching: WatchingCubit
        favorites: FavoritesCubit
        streamId: root.streamId
        movie: root.movie
        onChanged: {
            // The details take the focus only from a screen that still has it.
            if (logic.status === "loaded" && Navigator.isActive(root) && root.activeFocus)
                Qt.callLater(() => {
                    if (Navigator.isActive(root) && root.activeFocus)
                        watchNow.forceActiveFocus();
                });
        }
    }

    RandomImageBanner {
        objectName: "movieBanner"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        // Beneath the backdrop once it shows: hidden there, its close would be a
        // focus stop nobody sees.
        visible: root.bannerShown && !(logic.status === "loaded" && logic.backdrops.length > 0)
        onCloseRequested: root.bannerShown = false
    }

    Item {
        anchors.fill: parent
        // An empty page until an account is signed in.
        visible: AuthBloc.kind === AuthBloc.Success

        BusyIndicator {
            objectName: "movieLoading"
            anchors.centerIn: parent
            visible: logic.status === "loading"
            running: visible
        }
        Text {
            objectName: "movieFailed"
            anchors.centerIn: parent
            visible: logic.status === "failed"
            text: "Could not load data"
            color: MyThemApp.textColor
            font: MyThemApp.titleLarge
        }

        Item {
            objectName: "movieDetails"
            anchors.fill: parent
            visible: logic.status === "loaded"

            Loader {
                anchors.fill: parent
                active: logic.status === "loaded"
                sourceComponent: CardMovieImagesBackground {
                    objectName: "movieBackdrop"
                    pictures: logic.backdrops
                }
            }

            CardMovieImageRate {
                id: poster

                objectName: "moviePoster"
                x: 10
                y: 70
                poster: logic.poster
                rating: logic.rating
            }

            Flickable {
                id: column

                objectName: "movieColumn"
                x: poster.x + poster.width + Sizing.w(3)
                y: 70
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
                        objectName: "movieTitle"
                        width: parent.width
                        text: logic.name
                        color: MyThemApp.textColor
                        font: MyThemApp.displaySmall
                        wrapMode: Text.Wrap
                    }
                    Flow {
                        width: parent.width
                        spacing: 10

                        CardInfoMovie {
                            objectName: "movieDirector"
                            width: Sizing.w(18)
                            label: "Director"
                            value: logic.director
                            iconCode: 0xE131
                        }
                        CardInfoMovie {
                            objectName: "movieReleaseDate"
                            width: Sizing.w(18)
                            label: "Release Date"
                            value: logic.releaseDate
                            iconCode: 0xF783
                        }
                        CardInfoMovie {
                            objectName: "movieDuration"
                            width: Sizing.w(18)
                            label: "Duration"
                            value: logic.duration
                            iconCode: 0xF017
                        }
                        CardInfoMovie {
                            objectName: "movieCast"
                            width: Sizing.w(18)
                            label: "Cast"
                            value: logic.cast
                            iconCode: 0xF0C0
                            collapsible: true
                        }
                    }
                    CardInfoMovie {
                        objectName: "movieGenre"
                        width: parent.width
                        label: "Genre:"
                        value: logic.genre
                        iconCode: 0xF008
                    }
                    CardInfoMovie {
                        objectName: "moviePlot"
                        width: parent.width
                        label: "Plot:"
                        value: logic.plot
                        iconCode: 0xF20A
                        collapsible: true
                    }
                    Row {
                        spacing: Sizing.w(3)

                        CardButtonWatchMovie {
                            objectName: "watchTrailer"
                            visible: logic.trailer !== ""
                            text: "watch trailer"
                            onClicked: Navigator.openDialog(trailerDialog)
                        }
                        CardButtonWatchMovie {
                            id: watchNow

                            objectName: "watchNow"
                            text: "watch Now"
                            progress: logic.progress
                            watched: logic.watched
                            onClicked: root._watchNow()
                        }
                    }
                }
            }
        }

        AppBarMovie {
            objectName: "movieTitleBar"
            width: parent.width
            favorite: logic.favorite
            hasFavoriteAction: true
            onFavoriteToggled: logic.toggleFavorite()
        }
    }

    DialogResumeChoice {
        id: resumeChoice
    }

    // Each opening plays the trailer from its start; closing releases it.
    DialogTrailerYoutube {
        id: trailerDialog

        trailerId: logic.trailer
        coverAddress: logic.backdrops.length > 0 ? logic.backdrops[0] : ""
    }
}

import QtQuick
import QtQuick.Controls
import Lumaro

// The details of one series of the catalogue.
AppScreen {
    id: root

    objectName: "SerieContent"
    // The series' series_id as text, "" where it has none.
    property string seriesId: ""
    // The catalogue record of the grid's source row.
    property record serie
    property bool bannerShown: true

    function _openSeasons() {
        // A second select while the seasons open reaches this screen no more.
        if (!Navigator.isActive(root))
            return;
        Navigator.push(serieSeasons, {
                "details": logic.details
            }, null);
    }

    SerieContentLogic {
        id: logic

        seriesId: root.seriesId
        serie: root.serie
        favorites: FavoritesCubit
        // The details arrive: "watch Now" takes the focus, unless it has
        // left this screen meanwhile.
        onLoaded: {
            if (logic.status === "loaded" && root.activeFocus && Navigator.isActive(root))
                Qt.callLater(() => {
                    // The screen may be gone by then.
                    if (!Navigator.isActive(root))
                        return;
                    // Without episodes, the trailer where there is one.
                    const first = logic.hasEpisodes ? watchNow : watchTrailer;
                    if (first.visible)
                        first.forceActiveFocus();
                });
        }
    }

    Component {
        id: serieSeasons

        SerieSeasons {}
    }

    Item {
        anchors.fill: parent
        // An empty page until an account is signed in.
        visible: AuthBloc.kind === AuthBloc.Success

        RandomImageBanner {
            objectName: "serieBanner"
            width: parent.width
            // Beneath the backdrop once it shows: hidden there, its close would be a
            // focus stop nobody sees.
            visible: root.bannerShown && !(logic.status === "loaded" && logic.backdrops.length > 0)
            onCloseRequested: root.bannerShown = false
        }

        BusyIndicator {
            objectName: "serieLoading"
            anchors.centerIn: parent
            visible: logic.status === "loading"
            running: visible
        }
        Text {
            objectName: "serieFailed"
            anchors.centerIn: parent
            visible: logic.status === "failed"
            text: "Could not load data"
            color: MyThemApp.textColor
            font: MyThemApp.titleLarge
        }

        Item {
            objectName: "serieDetails"
            anchors.fill: parent
            visible: logic.status === "loaded"

            // Made once the details are in: the backdrop reads its list when first shown.
            Loader {
                anchors.fill: parent
                active: logic.status === "loaded"
                sourceComponent: CardMovieImagesBackground {
                    objectName: "serieBackdrop"
                    pictures: logic.backdrops
                }
            }

            CardMovieImageRate {
                id: poster

                objectName: "seriePoster"
                x: 10
                y: Sizing.h(20)
                poster: logic.cover
                rating: logic.rating
            }

            Flickable {
                id: column

                objectName: "serieColumn"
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
                        objectName: "serieName"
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
                            objectName: "serieDirector"
                            width: Sizing.w(18)
                            label: "Director"
                            value: logic.director
                            iconCode: 0xE131
                        }
                        CardInfoMovie {
                            objectName: "serieReleaseDate"
                            width: Sizing.w(18)
                            label: "Release Date"
                            value: logic.releaseDate
                            iconCode: 0xF783
                        }
                        CardInfoMovie {
                            objectName: "serieCast"
                            width: Sizing.w(18)
                            label: "Cast"
                            value: logic.cast
                            iconCode: 0xF0C0
                            collapsible: true
                        }
                        CardInfoMovie {
                            objectName: "serieGenre"
                            width: Sizing.w(18)
                            label: "Genre:"
                            value: logic.genre
                            iconCode: 0xF008
                            collapsible: true
                        }
                    }
                    CardInfoMovie {
                        objectName: "seriePlot"
                        width: parent.width
                        label: "Plot:"
                        value: logic.plot
                        iconCode: 0xF20A
                        collapsible: true
                    }
                    // A hidden "watch trailer" takes no room: no gap before "watch Now".
                    Row {
                        spacing: Sizing.w(3)

                        CardButtonWatchMovie {
                            id: watchTrailer

                            objectName: "watchTrailer"
                            visible: logic.trailer !== ""
                            text: "watch trailer"
                            onClicked: Navigator.openDialog(trailerDialog)
                        }
                        CardButtonWatchMovie {
                            id: watchNow

                            objectName: "watchNow"
                            visible: logic.hasEpisodes
                            text: "watch Now"
                            onClicked: root._openSeasons()
                        }
                        Text {
                            objectName: "serieNoEpisodes"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: !logic.hasEpisodes
                            text: "No episodes yet"
                            color: MyThemApp.textColor
                            font: MyThemApp.titleLarge
                        }
                    }
                }
            }
        }

        AppBarSeries {
            objectName: "serieTitleBar"
            width: parent.width
            topMargin: Sizing.h(3)
            favorite: logic.favorite
            hasFavoriteAction: true
            onFavoriteToggled: logic.toggleFavorite()
        }
    }

    // Each opening plays the trailer from its start; closing releases it.
    DialogTrailerYoutube {
        id: trailerDialog

        trailerId: logic.trailer
        coverAddress: logic.backdrops.length > 0 ? logic.backdrops[0] : ""
    }
}

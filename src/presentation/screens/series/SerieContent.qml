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
                Qt.callLater(() => watchNow.forceActiveFocus());
        }
    }

    Component {
        id: serieSeasons

        SerieSeasons {}
    }

    Item {
        anchors.fill: parent
        // An empty page until an account is signed in.
        visible: AuthBloc.kind === "AuthSuccess"

        RandomImageBanner {
            objectName: "serieBanner"
            width: parent.width
            visible: root.bannerShown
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

            Row {
                x: 10
                y: Sizing.h(20)
                width: parent.width - 20
                height: parent.height - y
                spacing: Sizing.w(3)

                WebImage {
                    objectName: "seriePoster"
                    width: Sizing.w(22)
                    height: Sizing.h(50)
                    address: logic.cover
                    fillMode: Image.PreserveAspectCrop
                }

                Flickable {
                    id: column

                    width: parent.width - Sizing.w(22) - Sizing.w(3)
                    height: parent.height
                    clip: true
                    contentHeight: facts.implicitHeight + 15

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
                            wrapMode: Text.WordWrap
                        }
                        Repeater {
                            model: [["Director", logic.director], ["Release Date", logic.releaseDate],
                                ["Cast", logic.cast], ["Genre:", logic.genre], ["Plot:", logic.plot]]

                            Text {
                                required property var modelData

                                width: facts.width
                                text: modelData[0] + " " + modelData[1]
                                color: MyThemApp.textColor
                                font: MyThemApp.bodyMedium
                                wrapMode: Text.WordWrap
                            }
                        }
                        Row {
                            spacing: 0

                            CardButtonWatchMovie {
                                objectName: "watchTrailer"
                                visible: logic.trailer !== ""
                                text: "watch trailer"
                                onClicked: DebugLog.write("watch trailer: " + logic.trailer)
                            }
                            Item {
                                width: logic.trailer !== "" ? Sizing.w(3) : 0
                                height: 1
                            }
                            CardButtonWatchMovie {
                                id: watchNow

                                objectName: "watchNow"
                                text: "watch Now"
                                onClicked: root._openSeasons()
                            }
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
}

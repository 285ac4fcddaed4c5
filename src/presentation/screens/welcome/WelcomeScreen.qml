import QtQuick
import QtQuick.Controls
import Lumaro

// The home screen: the title bar, the three sections with their category
// counts, the side entries, the terms line and the banner.
AppScreen {
    id: root

    // A closed banner stays away while this screen lives.
    property bool bannerVisible: true

    // The first screen once signed in: back asks before the application
    // quits, and never leads to a sign-in screen.
    function willPop(): bool {
        Navigator.openDialog(exitDialog);
        return false;
    }

    function _openSection(route: string) {
        DebugLog.write("Interstitial ad not loaded");
        Navigator.pushNamed(route);
    }

    // Once per home screen, not each time it shows again.
    Component.onCompleted: {
        FavoritesCubit.loadInitialData();
        WatchingCubit.loadInitialData();
    }

    DialogExit {
        id: exitDialog

        objectName: "exitDialog"
    }

    CategorySummary {
        id: liveSection

        bloc: LiveCatyBloc
    }
    CategorySummary {
        id: movieSection

        bloc: MovieCatyBloc
    }
    CategorySummary {
        id: seriesSection

        bloc: SeriesCatyBloc
    }

    // A section's place in the main row: progress while its categories load,
    // its tile once loaded, its error text before any load.
    component SectionSlot: Loader {
        id: slot

        required property CategorySummary summary
        property url picture
        property string title
        property string errorText
        property bool firstFocus: false

        signal pressed

        focus: slot.firstFocus
        sourceComponent: slot.summary.loading ? progressView : (slot.summary.loaded ? tileView : errorView)

        Component {
            id: progressView

            Item {
                BusyIndicator {
                    objectName: slot.objectName + "Progress" // qmllint disable unqualified
                    anchors.centerIn: parent
                    running: true
                }
            }
        }
        Component {
            id: tileView

            CardWelcomeTv {
                objectName: slot.objectName + "Tile" // qmllint disable unqualified
                picture: slot.picture // qmllint disable unqualified
                text: slot.title // qmllint disable unqualified
                countText: slot.summary.countText // qmllint disable unqualified
                firstFocus: slot.firstFocus // qmllint disable unqualified
                onClicked: slot.pressed() // qmllint disable unqualified
            }
        }
        Component {
            id: errorView

            Item {
                Text {
                    objectName: slot.objectName + "Error" // qmllint disable unqualified
                    anchors.centerIn: parent
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: slot.errorText // qmllint disable unqualified
                    color: MyThemApp.textColor
                    font: MyThemApp.titleMedium
                }
            }
        }
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        contentWidth: width
        contentHeight: content.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content

            width: scroller.width

            AppBarWelcome {
                width: parent.width
            }

            Item {
                width: parent.width
                height: mainRow.height + 20

                Row {
                    id: mainRow

                    readonly property real gap: Sizing.w(2)
                    readonly property real tileWidth: (width - 3 * gap - sideEntries.width) / 3

                    x: 10
                    y: 10
                    width: parent.width - 20
                    height: Math.max(Sizing.h(55), sideEntries.entriesHeight)
                    spacing: gap

                    SectionSlot {
                        objectName: "liveSection"
                        width: mainRow.tileWidth
                        height: mainRow.height
                        summary: liveSection
                        picture: "qrc:/Lumaro/assets/images/live-stream.png"
                        title: "LIVE TV"
                        errorText: "error live caty"
                        firstFocus: true
                        onPressed: {
                            DebugLog.write("show interstitial");
                            root._openSection("/categories-live");
                        }
                    }
                    SectionSlot {
                        objectName: "movieSection"
                        width: mainRow.tileWidth
                        height: mainRow.height
                        summary: movieSection
                        picture: "qrc:/Lumaro/assets/images/film-reel.png"
                        title: "Movies"
                        errorText: "error movie caty"
                        onPressed: root._openSection("/categories-movie")
                    }
                    SectionSlot {
                        objectName: "seriesSection"
                        width: mainRow.tileWidth
                        height: mainRow.height
                        summary: seriesSection
                        picture: "qrc:/Lumaro/assets/images/clapperboard.png"
                        title: "Series"
                        errorText: "could not load series"
                        onPressed: root._openSection("/categories-series")
                    }

                    // The side entries spaced evenly over the row's height.
                    Column {
                        id: sideEntries

                        readonly property real entriesHeight: catchUp.height + favourites.height + freeChannels.height + settings.height

                        width: Sizing.w(30)
                        height: mainRow.height
                        topPadding: spacing
                        spacing: (height - entriesHeight) / 5

                        CardWelcomeSetting {
                            id: catchUp

                            objectName: "catchUpEntry"
                            text: "Catch up"
                            iconCode: 0xF021
                            onClicked: Navigator.pushNamed("/catchup")
                        }
                        CardWelcomeSetting {
                            id: favourites

                            objectName: "favouritesEntry"
                            text: "Favourites"
                            iconCode: 0xF004
                            onClicked: Navigator.pushNamed("/favourite")
                        }
                        CardWelcomeSetting {
                            id: freeChannels

                            objectName: "freeChannelsEntry"
                            text: "FREE CHANNELS"
                            iconCode: 0xF004
                            regularIcon: true
                            onClicked: Navigator.pushNamed("/channel-list")
                        }
                        CardWelcomeSetting {
                            id: settings

                            objectName: "settingsEntry"
                            text: "Settings"
                            iconCode: 0xF013
                            onClicked: Navigator.pushNamed("/settings")
                        }
                    }
                }
            }

            Row {
                readonly property font smallPrint: Qt.font({
                        "family": MyThemApp.fontFamily,
                        "pixelSize": Math.round(Sizing.sp(12))
                    })

                anchors.horizontalCenter: parent.horizontalCenter

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "By using this application, you agree to the"
                    color: Colors.grey
                    font: parent.smallPrint
                }
                TextLinkButton {
                    objectName: "termsLink"
                    anchors.verticalCenter: parent.verticalCenter
                    padding: 2
                    text: " Terms of Services."
                    color: Colors.link
                    labelFont: parent.smallPrint
                    onClicked: UrlOpener.open(FixedAddresses.termsOfServiceUrl)
                }
            }

            Loader {
                anchors.horizontalCenter: parent.horizontalCenter
                active: root.bannerVisible

                sourceComponent: RandomImageBanner {
                    objectName: "welcomeBanner"
                    onCloseRequested: root.bannerVisible = false // qmllint disable unqualified
                }
            }
        }
    }
}
